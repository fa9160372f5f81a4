// The application object: one per program. Run calls InitInstance and then, whatever it
// answered, ExitInstance, whose result becomes the exit code; the program's own loop lives in
// InitInstance, so nothing runs between the two.
#pragma once

#include <windows.h>

class UiApp {
  public:
    virtual ~UiApp() = default;

    int Run(HINSTANCE instance);
    HINSTANCE Instance() const { return m_instance; }

  protected:
    // The whole life of the program; FALSE when it refused to start.
    virtual BOOL InitInstance() = 0;
    virtual int ExitInstance() { return 0; }

  private:
    HINSTANCE m_instance = nullptr;
};

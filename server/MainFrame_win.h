// The main frame: the object through which the popup menus and the commands use the bar
// window. It owns the server's menu, whose items it draws itself, and keeps their check and
// enable states in step with the settings; start-up attaches it to the bar and the exit
// detaches it.
#pragma once

#include <windows.h>

#include "OwnerDrawMenu_win.h"
#include "UiWindow.h"

// The popups of the menu, by position.
enum class BarMenu : int {
    Input = 0,
    Options = 1,
    Guide = 2,
    CustomBar = 3,
    TrayBarHidden = 4,
    TrayBarShown = 5,
};

class CMainFrame : public UiWindow {
  public:
    CMainFrame();
    ~CMainFrame() override;

    // Loads the menu again and redraws its items in the new interface language.
    void RebuildMenu();
    // Frees the menu and its item records and the interface fonts.
    void DestroyMenus();

    void OnMeasureItem(MEASUREITEMSTRUCT& measure) const;
    void OnDrawItem(const DRAWITEMSTRUCT& draw) const;

    HMENU Menu() const { return m_menu; }
    const MenuMetrics& Metrics() const { return m_metrics; }

  private:
    void LoadOwnerDrawMenu();

    HMENU m_menu = nullptr;
    MenuItemTable m_items;
    MenuMetrics m_metrics;
};

// The frame start-up made; null before and after.
CMainFrame* MainFrame();

// Pops the popup at `menu` at the cursor and posts the chosen command to the bar; 0 when the
// menu has no such popup.
int TrackBarMenu(BarMenu menu);

// The examples the lessons give: the keys a learner types and what the input method then
// shows and enters. The lesson pages quote them and the pane pictures are drawn from them,
// and a test types each one through the engine, so a lesson cannot teach keys or results the
// input method does not have.
#pragma once

#include <cstdint>
#include <span>

namespace tutorial {

struct LessonExample {
    int32_t pageId;      // the page that gives the example
    // The keys in order, space-separated: single letters, digits and punctuation keys, named
    // keys ("Space", "Caps", "LShift", "RShift", "Left", "F8", ...), and chords "A+x" (Alt),
    // "C+x" (Ctrl), "S+x" (Shift).
    const char* keys;
    const char* quoted;  // GBK: how both languages' page texts write the keys; null: not quoted
    const char* pane;    // the keys pane after the keys ("ma3"); null: not checked
    const char* shown;   // GBK: the first candidates then shown, space-separated; null: none
    const char* text;    // GBK: the text entered into the application by the keys
    int32_t pictureId;   // the pane picture drawn from this example, 0 for none
};

// In the order a learner meets them; later examples see what earlier ones taught the engine.
std::span<const LessonExample> LessonExamples();

}  // namespace tutorial

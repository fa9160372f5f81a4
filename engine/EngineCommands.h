// The control bar's commands that the engine posts through its host. The engine keeps its
// own names for them because the server's command list is Windows-side; the server checks
// at build time that the numbers agree.
#pragma once

namespace EngineCommand {
constexpr int ToggleInputMode = 105;  // Chinese <-> Western
constexpr int ChnPunctMark = 57728;   // Chinese <-> ASCII punctuation marks
constexpr int ClearInput = 57740;     // drops the typed keys
}  // namespace EngineCommand

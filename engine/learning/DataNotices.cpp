// Telling the user what became of their data, in the interface language: each kind of
// refusal that delays what they taught once per run, so that typing is not interrupted again
// and again by the same news.
#include "DataNotices.h"

#include <cstdarg>

#include "ChnChars.h"
#include "PathFiles.h"
#include "UserDataCopies.h"

// The format is the English key the host translates; the optional argument fills its one
// conversion.
AString CChnChars::NoticeLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const AString text = m_host.FormatUIStringV(format, 0, args);
    va_end(args);
    return text;
}

// Lines are joined by single newlines, with none before the first or after the last.
void CChnChars::TellUser(std::initializer_list<AString> lines) {
    AString text;
    for (const AString& line : lines) {
        if (!text.IsEmpty()) {
            text += "\n";
        }
        text += line;
    }
    m_host.TellUser(text.GetString());
}

// Told once per run, and not at all while closing.
void CChnChars::NoteSaveRefused() {
    if (m_isClosing || m_toldSaveRefused) {
        return;
    }
    m_toldSaveRefused = true;
    TellUser({NoticeLine(kNotSavedNowText), NoticeLine(kSaveLaterReasonText),
              NoticeLine(kSavedLaterText)});
}

// Unlike a save refusal, this is told even while closing, but still only once per run.
void CChnChars::NoteLearningRefused(const char* why, const std::string& phrase) {
    if (m_toldLearningRefused) {
        return;
    }
    m_toldLearningRefused = true;
    TellUser({NoticeLine(why), NoticeLine(kNotLearnedText, phrase.c_str())});
}

// The caller owns the told flag, so each learned file has its own once-per-run notice; the last
// line says whether the choices are lost at exit or kept for later.
void CChnChars::NoteLearnedFileSaveRefused(const char* what, bool& told) {
    if (told) {
        return;
    }
    told = true;
    TellUser({NoticeLine(what), NoticeLine(kSaveLaterReasonText),
              NoticeLine(m_isClosing ? kLostAtExitText : kKeptForLaterText)});
}

// Returns true only when the file was set aside; without an own user folder or an existing file it
// returns false without telling the user anything.
bool CChnChars::SetAsideRefusedUserFile(const std::string& path,
                                        const char* setAsideText,
                                        const char* notSetAsideText) {
    if (!m_host.HasOwnUserFolder() || !PathExists(path)) {
        return false;
    }
    const std::string setAside = SetAsideRefusedFile(path);
    if (setAside.empty()) {
        TellUser({NoticeLine(notSetAsideText), AString(path.c_str()),
                  NoticeLine(kNothingLearnedIntoText)});
        return false;
    }
    TellUser({NoticeLine(setAsideText), AString(setAside.c_str()), NoticeLine(kLearnedAfreshText)});
    return true;
}

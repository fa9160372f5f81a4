// Two server processes learning into one folder (the same account in two sessions): each
// save writes the whole set, so before it does, the phrases that another process saved
// since this one loaded or last saved the set are learned into this one's. The save lock is
// held across both steps, so no save falls between them.
#include <string>
#include <vector>

#include "ChnChars.h"
#include "PhraseSalvage.h"

int CChnChars::MergePhrasesSavedElsewhere() {
    if (m_phraseData.IsEmpty()) {
        return 0;
    }
    std::vector<std::string> theirs;
    {
        DataFileBuffer onDisk;
        std::string error;
        if (!LoadPhraseText(m_phrasePath.GetString(), onDisk, error)) {
            return 0;  // nothing there that a save of ours could lose
        }
        const FileStamp stamp = StampOf(onDisk);
        if (stamp.Matches(m_phraseTextOnDisk)) {
            return 0;
        }
        m_phraseTextOnDisk = stamp;
        theirs = ReadablePhrases(onDisk.Data(), onDisk.Size());
    }
    const int merged = LearnMissingPhrases(theirs);
    if (merged > 0) {
        m_host.Trace("Phrases saved by another process were merged before this save");
    }
    return merged;
}

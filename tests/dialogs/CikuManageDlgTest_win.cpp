// The word-base backup manager on a server folder of the test: backups saved, listed, set as
// the current word base and removed through the dialog's buttons.
#include <gtest/gtest.h>

#include <filesystem>

#include "CikuManageDlg_win.h"
#include "DialogIds.h"
#include "DialogTestSupport_win.h"

namespace {

// Each test opens on a server folder whose top level holds a word base tagged "learned". The
// dialog's callbacks only count their calls, so a test can check which of save, flush and reload a
// button set off.
class CikuManageDlgTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // g_lastWordBaseBackupTime is process-wide. Zeroing it makes the first save in every test
        // the first of the run, so an earlier test's save cannot trip the five-minute refusal.
        g_lastWordBaseBackupTime = 0;
        // This runs after DialogTest::SetUp, so the global folders already point at m_dir.
        WriteWordBase(m_dir.Folder(), "learned");
    }
    // `folder` ends in a separator.
    void WriteWordBase(const std::string& folder, const std::string& tag) {
        std::filesystem::create_directories(folder);
        // Writes `tag` into every file BackupFilesIn names for the folder, so later reads can tell
        // which copy a file came from by its content alone.
        for (const std::string& path : BackupFilesIn(folder).paths) {
            std::ofstream(path, std::ios::binary) << tag;
        }
    }
    std::string Current() const {
        // Reads the top-level file with the second word-base name; tests compare its content with
        // the tag written into it.
        return TempFolder::Read(m_dir.File(kWordBaseFileNames[1]));
    }
    HWND Open() {
        WordBaseContext context;
        context.backupFolder = m_dir.Folder();
        // The backup folder and the current word base are taken from m_dir when Open runs, so word
        // bases written after Open are not seen by the dialog.
        context.current = BackupFilesIn(m_dir.Folder());
        context.environment = DefaultBackupEnvironment();
        context.saveLearned = [this] { ++m_saves; };
        context.flushLearned = [this] {
            ++m_flushes;
            return true;
        };
        context.reload = [this] { ++m_reloads; };
        // Each call returns m_now as it is at that moment, so moving m_now between clicks moves
        // the dialog's clock.
        context.now = [this] { return m_now; };
        // m_dialog keeps the dialog alive for the whole test; every test asserts that Create did
        // not return null.
        m_dialog = std::make_unique<CCikuManageDlg>(nullptr, std::move(context));
        return m_dialog->Create();
    }
    std::vector<std::string> Folders() const {
        std::vector<std::string> names;
        // Entries are read in list order, so index i of the result names list item i.
        for (const BackupEntry& entry : m_dialog->Entries()) {
            names.push_back(entry.folderName);
        }
        return names;
    }

    std::unique_ptr<CCikuManageDlg> m_dialog;
    // The fixed start time the dialog sees; tests move it forward by hand.
    int64_t m_now = 2000000000;
    int m_saves = 0;
    int m_flushes = 0;
    int m_reloads = 0;
};

TEST_F(CikuManageDlgTest, SavesOnceAndThenRefusesTooSoonOrTheSameVersion) {
    // The DicBk0000 backup gives the list one entry before any save.
    WriteWordBase(m_dir.Folder() + "DicBk0000\\", "factory");
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    ASSERT_EQ(1, m_dialog->List().GetCount());
    EXPECT_EQ(-1, m_dialog->List().GetCurSel());

    Click(dialog, IDC_SAVE_WORDBASE);  // the first of the run, though the list is not empty
    // A successful save shows no message, adds a second entry and selects it (index 1), and
    // records m_now as the last backup time.
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(1, m_saves);
    ASSERT_EQ(2, m_dialog->List().GetCount());
    EXPECT_EQ(1, m_dialog->List().GetCurSel());
    EXPECT_EQ(m_now, g_lastWordBaseBackupTime);

    // This second save, at the same time, is refused by the five-minute rule. After the +400 step
    // the time rule passes, but nothing has changed since the first save, so the same-version rule
    // refuses the third; neither adds an entry.
    Click(dialog, IDC_SAVE_WORDBASE);
    m_now += 400;
    Click(dialog, IDC_SAVE_WORDBASE);
    EXPECT_EQ((std::vector<std::string>{"There must be more than 5 minutes between two saves.",
                                        "This version of CiKu has been saved already."}),
              m_messages);
    EXPECT_EQ(2, m_dialog->List().GetCount());
}

TEST_F(CikuManageDlgTest, SetCurrentReplacesTheWordBaseAndKeepsTheOldOne) {
    WriteWordBase(m_dir.Folder() + "DicBk0000\\", "factory");
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    // With nothing selected, Set only asks for a selection and never flushes the learned words.
    Click(dialog, IDC_SET_WORDBASE);
    EXPECT_EQ((std::vector<std::string>{"Please select a version of CiKu."}), m_messages);
    EXPECT_EQ(0, m_flushes);

    m_dialog->List().ListBoxSetCurSel(0);
    // A successful set adds no message of its own (the one message is the earlier prompt). It
    // flushes and reloads once each, then the top-level file holds the selected backup's "factory"
    // content.
    Click(dialog, IDC_SET_WORDBASE);
    EXPECT_EQ(1u, m_messages.size());
    EXPECT_EQ(1, m_flushes);
    EXPECT_EQ(1, m_reloads);
    EXPECT_EQ("factory", Current());
    // The word base it replaced is listed as a backup of its own.
    ASSERT_EQ(2u, Folders().size());
    // The path is built as folder + entry name + separator + file name, matching how WriteWordBase
    // laid out the backups.
    EXPECT_EQ("learned", TempFolder::Read(m_dir.Folder() + Folders()[1] + "\\" + kWordBaseFileNames[1]));
    // After the list is rebuilt, the selection is back at index 0.
    EXPECT_EQ(0, m_dialog->List().GetCurSel());
}

TEST_F(CikuManageDlgTest, RemoveAsksAndSelectsTheNextOrLastEntry) {
    // Each backup holds its own folder name as its tag; Folders() later lists them in this order.
    for (const char* name : {"DicBk0000", "DicBk2301010000", "DicBk2302010000"}) {
        WriteWordBase(m_dir.Folder() + name + "\\", name);
    }
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    Click(dialog, IDC_REMOVE_BACKUP);  // nothing selected
    // Remove with no selection asks no question at all.
    EXPECT_TRUE(m_messages.empty());

    m_dialog->List().ListBoxSetCurSel(2);
    // Answering IDNO to the confirmation leaves all three entries.
    m_answer = IDNO;
    Click(dialog, IDC_REMOVE_BACKUP);
    EXPECT_EQ(3, m_dialog->List().GetCount());

    m_answer = IDYES;
    Click(dialog, IDC_REMOVE_BACKUP);
    EXPECT_EQ((std::vector<std::string>{"DicBk0000", "DicBk2301010000"}), Folders());
    EXPECT_EQ(1, m_dialog->List().GetCurSel());  // the new last entry
    // Removal deletes the backup's folder from disk, not only its list entry.
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("DicBk2302010000")));

    m_dialog->List().ListBoxSetCurSel(0);  // the factory backup goes like any other
    // With m_answer still IDYES, removing index 0 leaves one entry, selected at 0. The top-level
    // word base is never touched.
    Click(dialog, IDC_REMOVE_BACKUP);
    EXPECT_EQ((std::vector<std::string>{"DicBk2301010000"}), Folders());
    EXPECT_EQ(0, m_dialog->List().GetCurSel());
    EXPECT_EQ("learned", Current());
}

}  // namespace

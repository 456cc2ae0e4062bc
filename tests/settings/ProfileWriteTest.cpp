/*
 * Checks classINI's writes against real files in a temporary folder. Each test writes a starting
 * file, points a classINI built on a FakeDurableFiles at it with Create, calls Text or Data, and
 * compares the bytes on disk. The parameterized cases pin down where new keys and sections go,
 * which line ending new lines get, and how line breaks in keys and values turn into blanks. The
 * other tests check several further cases: failed or unchanged writes leave the file alone, a
 * write replaces the file in one step with nothing left beside it, a killed writer leaves a whole
 * file, and links and outside edits are respected.
 */
#include "FakeDurableFiles.h"
#include "TempFolder.h"
#include "settings/classINI.h"

#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ombrel;
using namespace ombrel::test;

namespace {

// One write scenario: the file's bytes before, the section, key and value handed to Text, and the
// exact bytes expected after, with name labelling the generated test.
struct WriteCase
{
    const char *name;
    std::string before;
    const char *section;
    const char *key;
    std::string value;
    std::string after;
};

// gtest finds this overload by argument-dependent lookup and prints a failing parameter by its
// name instead of dumping its strings.
void PrintTo(const WriteCase &c, std::ostream *out)
{
    *out << c.name;
}

class ProfileWrite : public ::testing::TestWithParam<WriteCase>
{
};

// The file after one text write, byte for byte.
TEST_P(ProfileWrite, ChangesOnlyWhatItWrites)
{
    const WriteCase &c = GetParam();
    TempFolder temp;
    writeFile(temp / "OBv10.ini", c.before);
    FakeDurableFiles disk;
    classINI store(disk);
    store.Create(temp / "OBv10.ini");

    // A single Text call, so each case's expected bytes show the effect of exactly one write.
    store.Text(c.section, c.key, c.value);

    EXPECT_EQ(readFile(temp / "OBv10.ini"), c.after);
}

// A CRLF file with a leading comment, blank lines, blanks around a key and its value, and a
// comment before the next section, so the cases can show that each of these survives a write.
const std::string kMixed = "; Ombrel\r\n\r\n[Assistant]\r\n  SoundEffect = 1 \r\nShowAssistant=1\r\n\r\n"
                           "; timer next\r\n[Timer]\r\nOption=0\r\n";

// Worked example: replaceInPlaceKeepsTheRest names "assistant"/"soundeffect", matched regardless
// of case, and only "  SoundEffect = 1 " becomes "  SoundEffect = 0"; the indent and " = " stay
// while the old value and its trailing blank are replaced. New lines take CRLF only when the file
// already holds a CRLF line. "[A]\r" gets its CR completed to CRLF, but the new key ends in LF,
// whereas "[B]\r\n[A]\r" gives "k=v\r\n".
INSTANTIATE_TEST_SUITE_P(Cases, ProfileWrite,
    ::testing::Values(WriteCase { "replaceInPlaceKeepsTheRest", kMixed, "assistant", "soundeffect", "0",
                          "; Ombrel\r\n\r\n[Assistant]\r\n  SoundEffect = 0\r\nShowAssistant=1\r\n\r\n"
                          "; timer next\r\n[Timer]\r\nOption=0\r\n" },
        WriteCase { "newKeyAtEndOfSectionCrlf", kMixed, "Assistant", "SpeakTime", "1",
            "; Ombrel\r\n\r\n[Assistant]\r\n  SoundEffect = 1 \r\nShowAssistant=1\r\nSpeakTime=1\r\n\r\n"
            "; timer next\r\n[Timer]\r\nOption=0\r\n" },
        WriteCase {
            "newSectionAtEndCrlf", kMixed, "Play VCD", "AutoPlayVCD", "0", kMixed + "[Play VCD]\r\nAutoPlayVCD=0\r\n" },
        WriteCase { "newKeyAfterBareHeader", "[A]\n[B]\nx=1\n", "A", "k", "v", "[A]\nk=v\n[B]\nx=1\n" },
        WriteCase { "newKeyWithoutFinalLineBreak", "[A]\nx=1", "A", "k", "v", "[A]\nx=1\nk=v\n" },
        WriteCase { "newSectionWithoutFinalLineBreak", "[A]\nx=1", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n" },
        WriteCase { "lastLineEndsInCarriageReturn", "[A]\r", "A", "k", "v", "[A]\r\nk=v\n" },
        WriteCase { "crlfFileEndingInCarriageReturn", "[B]\r\n[A]\r", "A", "k", "v", "[B]\r\n[A]\r\nk=v\r\n" },
        WriteCase { "newSectionAfterCarriageReturn", "[A]\r\nx=1\r", "B", "k", "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n" },
        WriteCase { "emptyFile", "", "A", "k", "v", "[A]\nk=v\n" },
        WriteCase { "headerWithoutClosingBracketIsNoHeader", "[A\nx=1\n", "A", "k", "v", "[A\nx=1\n[A]\nk=v\n" },
        WriteCase { "firstOfTwoKeys", "[A]\nk=1\nk=2\n", "A", "K", "3", "[A]\nk=3\nk=2\n" },
        WriteCase {
            "firstOfTwoSections", "[A]\nx=1\n[B]\n[A]\ny=2\n", "A", "k", "v", "[A]\nx=1\nk=v\n[B]\n[A]\ny=2\n" },
        WriteCase { "emptyValueKeepsKey", "[A]\nk=1\n", "A", "k", "", "[A]\nk=\n" },
        WriteCase { "lineBreaksBecomeBlanks", "[A]\nk=1\n", "A", "k", "x\n[Evil]\r\nRunAtStartup=1",
            "[A]\nk=x [Evil]  RunAtStartup=1\n" },
        WriteCase { "lineBreakInKey", "[A]\n", "A", "k\nj", "1", "[A]\nk j=1\n" },
        WriteCase { "commentedKeyIsNotTheKey", "[A]\n;k=1\n", "A", "k", "2", "[A]\nk=2\n;k=1\n" }),
    [](const ::testing::TestParamInfo<WriteCase> &testCase) { return std::string(testCase.param.name); });

// Every round overwrites the same key, so the file holds one line each time; the values include
// both ends of std::int16_t, e.g. -32768 must appear as "k=-32768" and read back as -32768.
TEST(ProfileStore, NumbersRoundTripAsDecimalText)
{
    TempFolder temp;
    FakeDurableFiles disk;
    classINI store(disk);
    store.Create(temp / "OBv10.ini");
    for (const int number : { -1, 0, 1, 32767, -32768 }) {
        store.Data("S", "k", static_cast<std::int16_t>(number));
        EXPECT_EQ(readFile(temp / "OBv10.ini"), "[S]\nk=" + std::to_string(number) + "\n");
        EXPECT_EQ(store.Data("S", "k"), number);
    }
}

// The line breaks become blanks, so the text cannot open a [Timer] section; the key it would have
// planted reads as -1, what Data returns here for a key that is absent.
TEST(ProfileStore, TextWithLineBreakPlantsNoKey)
{
    TempFolder temp;
    FakeDurableFiles disk;
    classINI store(disk);
    store.Create(temp / "OBv10.ini");
    store.Text("StartUp", "TextToSpeak", "Hi\n[Timer]\nEnable&Disable=1");
    EXPECT_EQ(store.Text("StartUp", "TextToSpeak"), "Hi [Timer] Enable&Disable=1");
    EXPECT_EQ(store.Data("Timer", "Enable&Disable"), -1);
}

// The store makes the file's own missing folder, here temp/ombrel, before the first write.
TEST(ProfileStore, FirstWriteCreatesFileAndOwnFolder)
{
    TempFolder temp;
    FakeDurableFiles disk;
    classINI store(disk);
    store.Create(temp / "ombrel/OBv10.ini");
    store.Data("Assistant", "SoundEffect", 1);
    EXPECT_EQ(readFile(temp / "ombrel/OBv10.ini"), "[Assistant]\nSoundEffect=1\n");
    EXPECT_EQ(store.Data("Assistant", "SoundEffect"), 1);
}

// Two writes that cannot happen: one whose path is two missing folders deep, which are not
// created, and one whose path is a directory. Both leave the disk as it was.
TEST(ProfileStore, WriteThatCannotBeDoneChangesNothing)
{
    TempFolder temp;
    FakeDurableFiles disk;
    classINI deep(disk);
    deep.Create(temp / "a/b/OBv10.ini");
    deep.Data("S", "k", 1);
    EXPECT_FALSE(std::filesystem::exists(temp / "a"));

    // A directory with the profile's name makes replacing it impossible; it must still be a
    // directory afterward and reads give the empty text.
    std::filesystem::create_directory(temp / "folder.ini");
    classINI folder(disk);
    folder.Create(temp / "folder.ini");
    folder.Text("S", "k", "v");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "folder.ini"));
    EXPECT_EQ(folder.Text("S", "k"), "");
}

// The system, not the mode bits, decides: root may write a read-only file, so as root the write is made by
// an unprivileged user who owns the folder and the file.
TEST(ProfileStore, ReadOnlyFileStaysAsItIs)
{
    namespace fs = std::filesystem;
    TempFolder temp;
    const fs::path folder = temp / "data";
    const fs::path file = folder / "OBv10.ini";
    fs::create_directory(folder);
    writeFile(file, "[S]\nk=1\n");
    fs::permissions(file, fs::perms::owner_read);
    // A fresh store each time; it tries to write 2 and returns what it then reads, which must stay
    // 1.
    auto write = [&] {
        FakeDurableFiles disk;
        classINI store(disk);
        store.Create(file);
        store.Data("S", "k", 2);
        return store.Data("S", "k");
    };

    if (geteuid() != 0) {
        EXPECT_EQ(write(), 1);
    } else {
        // Others get search permission on the temp folder so the unprivileged child can reach
        // data, and folder and file are handed to that user so only the file's read-only mode bits
        // stand in the way.
        const uid_t nobody = 65534;
        fs::permissions(temp.path(), fs::perms::others_exec, fs::perm_options::add);
        ASSERT_EQ(chown(folder.c_str(), nobody, nobody), 0);
        ASSERT_EQ(chown(file.c_str(), nobody, nobody), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Supplementary groups, then the group, then the user are dropped in this order,
            // because after setuid the process could no longer change its groups; exit code 2
            // reports that root was not given up.
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0 || geteuid() == 0)
                _exit(2);
            _exit(write() == 1 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not become unprivileged; 1: the value changed";
    }
    // Checked in the parent in both branches: the bytes are unchanged and the folder holds only
    // the file, so no temporary file was left.
    EXPECT_EQ(readFile(file), "[S]\nk=1\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator {}), 1) << "no file left beside it";
}

// Inode and modification time together: a rewrite in place changes the time and a replacement
// changes the inode, so equal identities mean the file was not touched.
struct FileIdentity
{
    ino_t inode = 0;
    timespec modified {};
    bool operator==(const FileIdentity &other) const
    {
        return inode == other.inode && modified.tv_sec == other.modified.tv_sec
            && modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileIdentity identity(const std::string &path)
{
    struct stat info
    {
    };
    // The result of stat is not checked; on failure the zero-initialized info yields inode 0 and
    // zero times.
    stat(path.c_str(), &info);
    return { info.st_ino, info.st_mtim };
}

// Both writes equal what is stored: "s"/"K" match "S"/"k" regardless of case, and "a b" is the
// stored text. So classINI must skip the write altogether.
TEST(ProfileStore, WriteOfTheSameValueLeavesFileAlone)
{
    TempFolder temp;
    writeFile(temp / "OBv10.ini", "[S]\nk=1\nt=a b\n");
    const FileIdentity before = identity(temp / "OBv10.ini");
    FakeDurableFiles disk;
    classINI store(disk);
    store.Create(temp / "OBv10.ini");
    store.Data("s", "K", 1);
    store.Text("S", "t", "a b");
    EXPECT_TRUE(identity(temp / "OBv10.ini") == before);
}

TEST(ProfileStore, WriteReplacesWholeFileAndLeavesNothingBeside)
{
    TempFolder temp;
    writeFile(temp / "OBv10.ini", "[S]\nk=1\n");
    // Non-default permissions, so the check below can show that the replacement carries them over.
    std::filesystem::permissions(
        temp / "OBv10.ini", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const FileIdentity before = identity(temp / "OBv10.ini");
    FakeDurableFiles disk;
    classINI store(disk);
    store.Create(temp / "OBv10.ini");
    store.Data("S", "k", 2);

    // A new file took the old one's place in one step; its permissions are the old file's.
    EXPECT_NE(identity(temp / "OBv10.ini").inode, before.inode);
    EXPECT_EQ(std::filesystem::status(temp / "OBv10.ini").permissions(),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // One entry means the temporary file used for the replacement was renamed into place and not
    // left beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(temp.path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

// A writer killed at any moment leaves either the old or the new file, never a part of one.
TEST(ProfileStore, KilledWriterLeavesAWholeFile)
{
    TempFolder temp;
    const std::string path = temp / "OBv10.ini";
    // 20000-byte values make each write long, giving the kill a chance to land inside one.
    const std::string first(20000, 'a');
    const std::string second(20000, 'b');
    const std::string withFirst = "[S]\nk=" + first + "\n";
    const std::string withSecond = "[S]\nk=" + second + "\n";
    writeFile(path, withFirst);

    // In round r the child finishes r + 1 writes before it signals, so successive rounds kill it
    // at later points in its sequence.
    for (int round = 0; round < 20; ++round) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            close(progress[0]);
            FakeDurableFiles disk;
            classINI store(disk);
            store.Create(path);
            for (int i = 0;; ++i) {
                // Alternating values make every write a real change, since writing the stored
                // value again is skipped.
                store.Text("S", "k", i % 2 == 0 ? second : first);
                if (i == round && write(progress[1], "w", 1) != 1)
                    _exit(1);
            }
        }
        // The parent closes its copy of the write end, so the read returns 0 instead of blocking
        // if the child dies before signalling.
        close(progress[1]);
        char seen = 0;
        // Killed once it has made round + 1 writes, somewhere inside a later one.
        ASSERT_EQ(read(progress[0], &seen, 1), 1);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        close(progress[0]);

        const std::string now = readFile(path);
        EXPECT_TRUE(now == withFirst || now == withSecond) << "round " << round << ": " << now.size() << " bytes";
    }
}

// The write must reach the link's target, real.ini, and leave OBv10.ini a link rather than a
// regular file.
TEST(ProfileStore, WriteThroughSymbolicLinkKeepsTheLink)
{
    TempFolder temp;
    writeFile(temp / "real.ini", "[S]\nk=1\n");
    std::filesystem::create_symlink(temp / "real.ini", temp / "OBv10.ini");
    FakeDurableFiles disk;
    classINI store(disk);
    store.Create(temp / "OBv10.ini");
    store.Data("S", "k", 2);
    EXPECT_TRUE(std::filesystem::is_symlink(temp / "OBv10.ini"));
    EXPECT_EQ(readFile(temp / "real.ini"), "[S]\nk=2\n");
}

// A read right after an outside writeFile must return the new 5, not the 1 this store wrote.
TEST(ProfileStore, ChangesByOthersAreSeenAtOnce)
{
    TempFolder temp;
    FakeDurableFiles disk;
    classINI store(disk);
    store.Create(temp / "OBv10.ini");
    store.Data("S", "k", 1);
    writeFile(temp / "OBv10.ini", "[S]\nk=5\n");
    EXPECT_EQ(store.Data("S", "k"), 5);
}

} // namespace

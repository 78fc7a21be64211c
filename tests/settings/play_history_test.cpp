/*
 * Exercises the play history, a text file with one line per battle: single lines are formatted and
 * parsed, whole files are appended to and read back, and a folder of kept replays sits beside the
 * history file. Each test builds its files in a ScratchFolder. The crash tests fork a child that
 * appends. The parent then kills the child or caps its file size, and checks the result with
 * ReadPlayHistory.
 */
#include "settings/play_history.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/test_files.h"

namespace avn::settings {
namespace {

using test_files::ReadWholeFile;
using test_files::ScratchFolder;

// Builds an entry whose fields vary with n so that neighbouring calls differ and the optional
// texts are sometimes empty: MissionFile is empty for even n and SubWeapon for multiples of 3.
HistoryEntry Battle(int n) {
  HistoryEntry e;
  e.When = "2026-12-13 17:5" + std::to_string(n % 10) + ":00";
  e.Mission = 900 + n;
  e.MissionTitle = "ミッドウェー 海戦 <" + std::to_string(n) + ">";
  e.MissionFile = n % 2 ? "my mission.apm" : "";
  e.Plane = "ZERO21";
  e.SubWeapon = n % 3 ? "Bomb" : "";
  // Result cycles through -1, 0 and 1; for n = 2 it is 1 and the score is -250 + 200 = -50, the
  // value DamagedLinesAreRefused edits.
  e.Result = n % 3 - 1;
  e.Score = -250 + 100 * n;
  e.SoloKills = n;
  e.SharedKills = n / 2;
  e.Losses = 1;
  e.Frames = 3600 + n;
  e.Replay = "battle-20261213-17500" + std::to_string(n) + ".avr";
  return e;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(PlayHistory, LinesRoundTripWithTabsAndLineBreaksInTextsTurnedToSpaces) {
  HistoryEntry e = Battle(4);
  e.MissionTitle = "ミッドウェー\t海戦 <4>";
  e.Plane = "A6M\nZERO\r";
  const std::string line = FormatHistoryLine(e);
  EXPECT_EQ(line.back(), '\n');
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  HistoryEntry read;
  ASSERT_TRUE(ParseHistoryLine(line, read));
  // Carriage returns become spaces as well, so "A6M\nZERO\r" comes back as "A6M ZERO ".
  e.MissionTitle = "ミッドウェー 海戦 <4>";
  e.Plane = "A6M ZERO ";
  EXPECT_EQ(read, e);
}

TEST(PlayHistory, DamagedLinesAreRefused) {
  const std::string line = FormatHistoryLine(Battle(2));
  HistoryEntry e;
  const std::string cases[] = {
      "",
      "hello world",
      line.substr(0, line.size() / 2),
      line.substr(0, line.rfind('\t')),  // cut between fields
      "AVH2" + line.substr(4),
      [&] {  // the score (-50) changed to text of the same length
        std::string s = line;
        // find lands on the tab before -50, so starting one byte later overwrites exactly the
        // three characters -50 and keeps the line's length.
        s.replace(s.find("\t-50\t") + 1, 3, "-5x");
        return s;
      }(),
      [&] {  // a byte lost in the middle: the length no longer matches
        std::string s = line;
        s.erase(10, 1);
        return s;
      }(),
  };
  // Every case must make ParseHistoryLine return false; the stream prints the offending input on a
  // failure.
  for (const std::string& c : cases) EXPECT_FALSE(ParseHistoryLine(c, e)) << c;
}

TEST(PlayHistory, AppendsKeepOrderAndAMissingFileIsEmpty) {
  ScratchFolder dir("history");
  const std::string path = (dir.path() / kPlayHistoryFileName).string();
  EXPECT_TRUE(ReadPlayHistory(path).Entries.empty());
  std::string error;
  for (int n = 0; n < 10; ++n) ASSERT_TRUE(AppendPlayHistory(path, Battle(n), error)) << error;
  const PlayHistory h = ReadPlayHistory(path);
  ASSERT_EQ(h.Entries.size(), 10u);
  EXPECT_EQ(h.Unreadable, 0);
  for (int n = 0; n < 10; ++n) EXPECT_EQ(h.Entries[n].Mission, 900 + n);
}

TEST(PlayHistory, ForeignAndTornLinesAreCountedAndAppendsStillWork) {
  ScratchFolder dir("history");
  const std::string path = (dir.path() / kPlayHistoryFileName).string();
  const std::string good = FormatHistoryLine(Battle(1));
  // A foreign line, a good one, binary rubbish, and a line torn by a crash.
  WriteFile(path, "[Section]\r\nkey=1\n" + good + std::string("\x01\x02\xff\n", 4) +
                      good.substr(0, 20));
  // The four unreadable lines are [Section], key=1, the binary bytes and the torn 20-byte prefix,
  // which has no line feed.
  PlayHistory h = ReadPlayHistory(path);
  EXPECT_EQ(h.Entries.size(), 1u);
  EXPECT_EQ(h.Unreadable, 4);
  std::string error;
  ASSERT_TRUE(AppendPlayHistory(path, Battle(2), error)) << error;
  h = ReadPlayHistory(path);
  // Two entries with the count still at 4 show that the append began on a fresh line instead of
  // joining the torn prefix, which would have made the new line unreadable too.
  ASSERT_EQ(h.Entries.size(), 2u);
  EXPECT_EQ(h.Entries[1], Battle(2));
  EXPECT_EQ(h.Unreadable, 4);
}

// A writer killed at any moment leaves every line it finished whole: at
// most the line being written is lost.
TEST(PlayHistory, AWriterKilledMidWriteLosesAtMostTheLineBeingWritten) {
  ScratchFolder dir("history");
  const std::string path = (dir.path() / kPlayHistoryFileName).string();
  HistoryEntry big = Battle(3);
  big.MissionTitle.assign(60000, 'M');  // long enough to be cut in the middle
  for (int round = 0; round < 6; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string error;
      for (;;) {
        if (!AppendPlayHistory(path, big, error)) _exit(1);
      }
    }
    // The delay grows from 3 ms in round 0 to 38 ms in round 5, so the kill lands at different
    // points of a write.
    usleep(3000 + 7000 * round);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const PlayHistory h = ReadPlayHistory(path);
    // Each kill may tear at most one more line, so after round r at most r + 1 lines are
    // unreadable, and every line that parses is the whole big entry.
    EXPECT_LE(h.Unreadable, round + 1) << "round " << round;
    for (const HistoryEntry& e : h.Entries) EXPECT_EQ(e, big);
  }
  // After all the kills, one more append must add exactly one readable entry and leave the
  // unreadable count unchanged.
  const std::size_t before = ReadPlayHistory(path).Entries.size();
  const int unreadable = ReadPlayHistory(path).Unreadable;
  std::string error;
  ASSERT_TRUE(AppendPlayHistory(path, Battle(5), error)) << error;
  const PlayHistory after = ReadPlayHistory(path);
  EXPECT_EQ(after.Entries.size(), before + 1);
  EXPECT_EQ(after.Entries.back(), Battle(5));
  EXPECT_EQ(after.Unreadable, unreadable);
}

// A disk that fills in the middle of a line: the append fails and the file
// is as it was.
TEST(PlayHistory, AFailedWriteLeavesTheFileAsItWas) {
  ScratchFolder dir("history");
  const std::string path = (dir.path() / kPlayHistoryFileName).string();
  std::string error;
  ASSERT_TRUE(AppendPlayHistory(path, Battle(1), error));
  const std::string before = ReadWholeFile(path);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The file may grow by only a few bytes more, as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    // The cap lets the file grow by only 40 bytes, far less than the 5000-byte title; with SIGXFSZ
    // ignored, a write past the cap returns an error instead of killing the child.
    const rlimit limit{static_cast<rlim_t>(before.size() + 40), static_cast<rlim_t>(before.size() + 40)};
    setrlimit(RLIMIT_FSIZE, &limit);
    HistoryEntry big = Battle(2);
    big.MissionTitle.assign(5000, 'M');
    std::string e;
    _exit(AppendPlayHistory(path, big, e) ? 0 : 3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  // Byte-for-byte equality means none of the bytes that fit under the cap are left behind.
  EXPECT_EQ(ReadWholeFile(path), before);
}

TEST(PlayHistory, KeptReplaysArePrunedOldestFirst) {
  ScratchFolder dir("history");
  const std::string folder = dir.path().string() + "/";
  const std::time_t when = 1797000000;
  std::vector<std::string> names;
  for (int n = 0; n < 12; ++n) {
    // n / 4 gives three timestamps with four replays each, so names made in the same second must
    // differ; the second of them ends in -2.avr.
    const std::string name = NewHistoryReplayName(folder, when + n / 4);
    WriteFile(dir.path() / name, "x");
    names.push_back(name);
  }
  EXPECT_EQ(names[1].substr(names[1].size() - 6), "-2.avr");
  WriteFile(dir.path() / "notes.txt", "mine");
  // Keeping 5 of the 12 removes the seven oldest, indices 0 to 6, while notes.txt stays.
  PruneHistoryReplays(folder, 5);
  for (int n = 0; n < 12; ++n) {
    EXPECT_EQ(std::filesystem::exists(dir.path() / names[n]), n >= 7) << names[n];
  }
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "notes.txt"));
}

TEST(PlayHistory, AKeptReplayIsAPlainFileOfTheReplayFolderBesideTheHistory) {
  struct Case {
    const char* historyFile;
    const char* replay;
    const char* path;
  };
  // A replay name maps into a folder named history beside the history file, also for a relative
  // path; a name that is empty, a dot entry or absolute, or that holds a separator, gives an empty
  // path.
  for (const Case& c : std::initializer_list<Case>{
           {"/home/p/.local/share/aerovane/history.txt", "battle-1.avr",
            "/home/p/.local/share/aerovane/history/battle-1.avr"},
           {"history.txt", "battle-1.avr", "history/battle-1.avr"},
           {"/d/history.txt", "a name with spaces.avr", "/d/history/a name with spaces.avr"},
           // The file is the player's to edit: a line never reaches out.
           {"/d/history.txt", "", ""},
           {"/d/history.txt", "..", ""},
           {"/d/history.txt", ".", ""},
           {"/d/history.txt", "../options.avn", ""},
           {"/d/history.txt", "/etc/passwd", ""},
           {"/d/history.txt", "sub/battle.avr", ""},
       }) {
    EXPECT_EQ(KeptReplayPath(c.historyFile, c.replay), c.path) << c.replay;
  }
}

TEST(PlayHistory, AReplayThatIsGoneIsToldNotOpened) {
  ScratchFolder dir("kept");
  const std::string historyFile = (dir.path() / kPlayHistoryFileName).string();
  std::filesystem::create_directories(dir.path() / kHistoryReplayFolder);
  HistoryEntry kept = Battle(1);
  WriteFile(dir.path() / kHistoryReplayFolder / kept.Replay, "x");
  EXPECT_EQ(FindKeptReplay(historyFile, kept).Path,
            (dir.path() / kHistoryReplayFolder / kept.Replay).string());
  EXPECT_EQ(FindKeptReplay(historyFile, kept).Message.Text(), "");

  HistoryEntry gone = Battle(2);
  const KeptReplay missing = FindKeptReplay(historyFile, gone);
  EXPECT_EQ(missing.Path, "");
  // A missing replay gives no path and a message naming the file.
  EXPECT_NE(missing.Message.Text().find(gone.Replay), std::string::npos) << missing.Message.Text();

  HistoryEntry none = Battle(3);
  none.Replay.clear();
  EXPECT_EQ(FindKeptReplay(historyFile, none).Path, "");
  // An entry with no replay name gets this fixed message instead of the missing-file one.
  EXPECT_EQ(FindKeptReplay(historyFile, none).Message.Text(), "この戦闘のリプレイは保存されていません");

  // A folder of the replay's name is no replay.
  HistoryEntry folder = Battle(4);
  std::filesystem::create_directories(dir.path() / kHistoryReplayFolder / folder.Replay);
  EXPECT_EQ(FindKeptReplay(historyFile, folder).Path, "");
}

}  // namespace
}  // namespace avn::settings

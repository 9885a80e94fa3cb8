/*
 * Tests that a save writes one record per ticked engine row into the records file, under a section
 * named by the clock's date-time text, with keywords, URL, position and found page joined by
 * stars. They also check that loading lists records in file order, and that a delete asks first
 * and removes only the ticked records' keys. Each test gets its own home, an engine list, a record
 * list and a fake message box. Saves and deletes must change the file in a single replacement, and
 * a process killed midway must leave either the old file or the new one whole.
 */
#include "main/engine_list.h"
#include "main/ini_access.h"
#include "main/record_list.h"
#include "main/records.h"
#include "main/star_list.h"
#include "platform/profile.h"
#include "support/fake_message_box.h"
#include "support/killed_writer.h"
#include "support/local_time.h"
#include "support/temp_dir.h"
#include "support/temp_home.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// Every test time falls on one day, so At(8, 20, 44) is the moment whose section text is kMorning.
std::tm At(int hour, int minute, int second) {
    return LocalTime(2026, 12, 10, hour, minute, second);
}

// Section names that saves at 8:20:44 and 8:20:45 get under UsEnglish(); at midnight the time part
// is left out, as the midnight test shows.
const std::string kMorning = "12/10/2026 8:20:44 AM";
const std::string kNextSecond = "12/10/2026 8:20:45 AM";

// Gives the times in turn and then the last one again; counts the readings.
struct ScriptedClock {
    // Returned in order, one per reading; at least one entry is needed, because the last one
    // answers every reading after the list runs out.
    std::vector<std::tm> times;
    int readings = 0;

    // With times {t0, t1}, readings 0, 1 and 2 return t0, t1 and t1, and readings ends at 3, which
    // lets a test count how often a save asks for the time.
    std::tm operator()() {
        const std::size_t at = std::min<std::size_t>(readings++, times.size() - 1);
        return times[at];
    }
};

// One engine row as these tests need it: the caption, the tick, the text that becomes the record's
// position, and the found page's URL.
struct Engine {
    std::string name;
    bool ticked;
    std::string ordination;
    std::string foundPage;
};

// Replaces every row of the list; the ordination goes to sub-item 0 and the found page to sub-item
// 7, and the other eight sub-items are the same fixed text for every row.
void Fill(EngineList& engines, const std::vector<Engine>& rows) {
    std::vector<TEngineRow> built;
    for (const Engine& e : rows) {
        TEngineRow row;
        row.Caption = e.name;
        row.Checked = e.ticked;
        row.SubItems = {e.ordination, " ", "Ready", "http://e/?q=", "*a*b*c", "r*i**", "http://e/",
                        e.foundPage,  "S", "0"};
        built.push_back(std::move(row));
    }
    engines.SetRows(std::move(built));
}

// Reads through the INI layer by the bare file name, as the code under test does, so the answers
// come from the same profile lookup.
NameList Sections() {
    NameList names;
    ReadIniSections(kRecordsFileName, names);
    return names;
}

NameList Keys(const std::string& section) {
    NameList names;
    ReadIniSection(kRecordsFileName, section, names);
    return names;
}

// ReadIniString drops the blanks around a value, so a stored found page of one blank reads back as
// nothing.
std::string Value(const std::string& section, const std::string& key) {
    return ReadIniString(kRecordsFileName, section, key);
}

class RecordsTest : public testing::Test {
protected:
    // A home of its own, so that no other test process shares this
    // records file.
    TempHome home_;

    // The full path, for ReadFile, WriteFile and chmod, which reach the file directly rather than
    // through the INI layer.
    static std::string Path() { return ProfileDirectory() + kRecordsFileName; }

    // The save fills records_ from what it writes and takes the time only from the clock it is
    // given, never from the system.
    void Save(const std::string& keywords, const std::string& url, const LocalClock& clock) {
        SaveRecords(engines_, keywords, url, records_, clock, UsEnglish());
    }
    // The clock gives the same time at every reading, so every ticked row lands in one section.
    void SaveAt(const std::tm& time) {
        Save("key words", "www.site.com", [time] { return time; });
    }

    // Three records in two sections: A and B at kMorning, A at kNextSecond.
    void SaveTwoSections() {
        Fill(engines_, {{"A", true, "No. 1", " "}, {"B", true, "No. 2", " "}});
        SaveAt(At(8, 20, 44));
        Fill(engines_, {{"A", true, "No. 3", " "}});
        SaveAt(At(8, 20, 45));
        ASSERT_EQ(records_.Count(), 3);
    }

    // Rows that Fill sets and that the save reads; the row's tick decides whether it is written.
    EngineList engines_;
    RecordList records_;
    // Records every message box that DeleteRecords shows; SetNextAnswer scripts the reply to the
    // next one.
    FakeMessageBox boxes_;
};

TEST_F(RecordsTest, SavesEveryTickedRowAsItStands) {
    Fill(engines_, {{"Google", true, "No. 3", "http://google/page2"},
                    {"Yahoo", false, "No. 1", "http://yahoo/"},
                    {"Lycos", true, "N/A", " "}});
    // The blanks around the keywords and the URL are trimmed before writing, and the unticked
    // Yahoo row writes nothing.
    Save("  key words \t", " www.site.com ", [] { return At(8, 20, 44); });

    EXPECT_EQ(Sections(), NameList{kMorning});
    EXPECT_EQ(Keys(kMorning), (NameList{"Google", "Lycos"}));
    EXPECT_EQ(Value(kMorning, "Google"), "key words*www.site.com*No. 3*http://google/page2");
    // The found-page URL of a row that found nothing is one blank: it is
    // written, though reading a value leaves out the blanks around it.
    EXPECT_NE(ReadFile(Path()).find("Lycos=key words*www.site.com*N/A* \r\n"), std::string::npos);
    EXPECT_EQ(Value(kMorning, "Lycos"), "key words*www.site.com*N/A*");
    EXPECT_TRUE(boxes_.Shown().empty());

    ASSERT_EQ(records_.Count(), 2);
    const TRecordRow& row = records_.Row(0);
    EXPECT_EQ(row.Caption, kMorning);
    // A listed row holds the keywords, the URL, the engine name (the key) and the position, and it
    // starts unticked.
    EXPECT_EQ(row.SubItems,
              (std::array<std::string, 4>{"key words", "www.site.com", "Google", "No. 3"}));
    EXPECT_FALSE(row.Checked);
    EXPECT_EQ(records_.Row(1).SubItems[TRecordRow::Position], "N/A");
}

TEST_F(RecordsTest, EmptyBoxesGiveEmptyFields) {
    Fill(engines_, {{"Google", true, "", " "}});
    Save("", "  ", [] { return At(8, 20, 44); });
    // Empty keywords and a blank URL give two empty fields, while a found page of one blank is
    // still written as it stands.
    EXPECT_NE(ReadFile(Path()).find("Google=*** \r\n"), std::string::npos);
}

TEST_F(RecordsTest, OneEngineNameUnderOneDateTimeTextLeavesOneRecord) {
    // The two captions are one key, because key names match without regard to case, so the second
    // row overwrites the first.
    Fill(engines_, {{"Google", true, "No. 1", " "}, {"GOOGLE", true, "No. 2", " "}});
    SaveAt(At(8, 20, 44));
    ASSERT_EQ(Keys(kMorning).size(), 1u);
    EXPECT_EQ(GetStarField(Value(kMorning, "Google"), "*", 3), "No. 2");
    EXPECT_EQ(records_.Count(), 1);

    // A later save under the same text replaces that record again.
    Fill(engines_, {{"Google", true, "Not Found", " "}});
    SaveAt(At(8, 20, 44));
    EXPECT_EQ(GetStarField(Value(kMorning, "Google"), "*", 3), "Not Found");
    EXPECT_EQ(records_.Count(), 1);
}

TEST_F(RecordsTest, TheDateTimeTextIsReadAnewForEveryRow) {
    Fill(engines_, {{"A", true, "No. 1", " "},
                    {"skipped", false, "", " "},
                    {"B", true, "No. 2", " "},
                    {"C", true, "No. 3", " "}});
    // Three ticked rows take three readings: A gets 8:20:44, and B and C get the repeated 8:20:45;
    // the unticked row takes no reading.
    ScriptedClock clock{{At(8, 20, 44), At(8, 20, 45)}};
    Save("k", "u", std::ref(clock));

    EXPECT_EQ(clock.readings, 3);
    EXPECT_EQ(Sections(), (NameList{kMorning, kNextSecond}));
    EXPECT_EQ(Keys(kMorning), NameList{"A"});
    EXPECT_EQ(Keys(kNextSecond), (NameList{"B", "C"}));
    ASSERT_EQ(records_.Count(), 3);
    EXPECT_EQ(records_.Row(0).Caption, kMorning);
    EXPECT_EQ(records_.Row(2).Caption, kNextSecond);
}

TEST_F(RecordsTest, ASaveAtMidnightIsFiledUnderTheDateAlone) {
    Fill(engines_, {{"A", true, "No. 1", " "}});
    SaveAt(At(0, 0, 0));
    EXPECT_EQ(Sections(), NameList{"12/10/2026"});
}

// Nothing is ticked, so the file keeps its bytes and the list keeps its three rows, yet every tick
// is cleared.
TEST_F(RecordsTest, ASaveWithNothingTickedWritesNothingAndClearsTheTicks) {
    SaveTwoSections();
    records_.SetAllChecked(true);
    const std::string before = ReadFile(Path());
    Fill(engines_, {{"A", false, "No. 1", " "}});
    SaveAt(At(9, 0, 0));
    EXPECT_EQ(ReadFile(Path()), before);
    EXPECT_EQ(records_.Count(), 3);
    EXPECT_FALSE(records_.AnyChecked());
}

TEST_F(RecordsTest, AStarInTheKeywordsMovesTheFieldsWhenReadBack) {
    Fill(engines_, {{"A", true, "No. 7", "http://found/"}});
    Save("red*blue", "www.site.com", [] { return At(8, 20, 44); });
    EXPECT_EQ(Value(kMorning, "A"), "red*blue*www.site.com*No. 7*http://found/");
    ASSERT_EQ(records_.Count(), 1);
    // The star in the keywords splits them into two fields when read back, so "blue" is taken as
    // the URL and the URL as the position.
    EXPECT_EQ(records_.Row(0).SubItems,
              (std::array<std::string, 4>{"red", "blue", "A", "www.site.com"}));
}

TEST_F(RecordsTest, LoadingFollowsTheFileOrderAndTheStarFieldRule) {
    // The file's order decides the listing: "second" is written first and so listed first, though
    // "first" sorts before it.
    WriteIniString(kRecordsFileName, "second", "Z", "kw*url*No. 1*http://p/");
    WriteIniString(kRecordsFileName, "second", "Y", "whole");
    WriteIniString(kRecordsFileName, "first", "X", "a*b");
    WriteIniString(kRecordsFileName, "emptied", "W", "x");
    // The emptied section stays in the file but gives no row.
    DeleteIniKey(kRecordsFileName, "emptied", "W");
    records_.SetRows({TRecordRow{"stale", true, {}}});

    LoadRecords(records_);

    using Fields = std::array<std::string, 4>;
    ASSERT_EQ(records_.Count(), 3);
    EXPECT_EQ(records_.Row(0).Caption, "second");
    EXPECT_EQ(records_.Row(0).SubItems, (Fields{"kw", "url", "Z", "No. 1"}));
    // By the expected rows, a value without a star is the whole of every field, and asking past
    // the last field gives the last one, so "a*b" gives "b" as its position.
    EXPECT_EQ(records_.Row(1).SubItems, (Fields{"whole", "whole", "Y", "whole"}));
    EXPECT_EQ(records_.Row(2).Caption, "first");
    EXPECT_EQ(records_.Row(2).SubItems, (Fields{"a", "b", "X", "b"}));
    // The stale ticked row is gone, so loading replaces the list rather than adding to it.
    EXPECT_FALSE(records_.AnyChecked());
}

// A records file that an editor saved with a UTF-8 byte-order mark at its
// start: the records of its first section are listed, a save under that
// section's date-time text adds to it, and a save or a delete keeps the mark
// where it stands.
TEST_F(RecordsTest, AFileThatStartsWithAByteOrderMarkListsItsFirstSectionAndKeepsTheMark) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::string header = mark + "[" + kMorning + "]\r\n";
    const std::string google = "Google=kw*url*No. 1* \r\n";
    const std::string yahoo = "Yahoo=key words*www.site.com*No. 2* \r\n";
    // The file is written here without the INI layer, which would otherwise create the profile
    // directory.
    std::filesystem::create_directories(ProfileDirectory());
    WriteFile(Path(), header + google);

    LoadRecords(records_);
    ASSERT_EQ(records_.Count(), 1);
    EXPECT_EQ(records_.Row(0).Caption, kMorning);
    EXPECT_EQ(records_.Row(0).SubItems,
              (std::array<std::string, 4>{"kw", "url", "Google", "No. 1"}));

    Fill(engines_, {{"Yahoo", true, "No. 2", " "}});
    SaveAt(At(8, 20, 44));
    // The new record goes after Google in the same section, and the mark stays as the file's first
    // bytes.
    EXPECT_EQ(ReadFile(Path()), header + google + yahoo);
    ASSERT_EQ(records_.Count(), 2);

    records_.SetChecked(0, true); // Google
    boxes_.SetNextAnswer(IDYES);
    DeleteRecords(records_);
    EXPECT_EQ(ReadFile(Path()), header + yahoo);
}

TEST_F(RecordsTest, AMissingFileGivesAnEmptyList) {
    records_.SetRows({TRecordRow{"stale", true, {}}});
    LoadRecords(records_);
    // A missing file empties the list, and loading does not create the file.
    EXPECT_EQ(records_.Count(), 0);
    EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(RecordsTest, DeletingWithNothingTickedSaysSoAndAsksNothing) {
    SaveTwoSections();
    const std::string before = ReadFile(Path());
    DeleteRecords(records_);
    // With nothing ticked, only the notice shows, no question is asked, and the file is left
    // alone.
    EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"None be selected!"});
    EXPECT_EQ(ReadFile(Path()), before);
}

TEST_F(RecordsTest, DeletingAnsweredWithNoChangesNothing) {
    SaveTwoSections();
    records_.SetChecked(1, true);
    const std::string before = ReadFile(Path());
    boxes_.SetNextAnswer(IDNO);
    DeleteRecords(records_);

    ASSERT_EQ(boxes_.Shown().size(), 1u);
    const MessageBoxRequest& asked = boxes_.Shown()[0];
    EXPECT_EQ(asked.Text, "Are you sure delete all these selected lines?");
    EXPECT_EQ(asked.Caption, "Delete?");
    EXPECT_EQ(asked.Flags, 36u);
    EXPECT_EQ(ReadFile(Path()), before);
    // On No, the tick and the list stay as they were.
    EXPECT_TRUE(records_.Row(1).Checked);
    EXPECT_EQ(records_.Count(), 3);
}

TEST_F(RecordsTest, DeletingAnsweredWithYesRemovesTheTickedRecordsOnly) {
    SaveTwoSections();
    records_.SetChecked(1, true); // B at kMorning
    records_.SetChecked(2, true); // A at kNextSecond
    boxes_.SetNextAnswer(IDYES);
    DeleteRecords(records_);

    // B goes from kMorning and A from kNextSecond; A at kMorning stays, because a record is named
    // by its section and key together.
    EXPECT_EQ(Sections(), (NameList{kMorning, kNextSecond})); // the emptied section stays
    EXPECT_EQ(Keys(kMorning), NameList{"A"});
    EXPECT_TRUE(Keys(kNextSecond).empty());
    ASSERT_EQ(records_.Count(), 1);
    // The list is rebuilt from the file after the delete, leaving only A at kMorning.
    EXPECT_EQ(records_.Row(0).SubItems[TRecordRow::Position], "No. 1");
    EXPECT_FALSE(records_.AnyChecked());
}

TEST_F(RecordsTest, DeletingUsesTheDateTextTheRowShows) {
    SaveTwoSections();
    // A delete takes the section from the row's caption and the key from its engine name, so this
    // row now removes A at kNextSecond.
    records_.SetCaption(0, kNextSecond); // A at kMorning now names A at kNextSecond
    records_.SetChecked(0, true);
    boxes_.SetNextAnswer(IDYES);
    DeleteRecords(records_);
    EXPECT_EQ(Keys(kMorning), (NameList{"A", "B"}));
    EXPECT_TRUE(Keys(kNextSecond).empty());
}

TEST_F(RecordsTest, ARowWhoseDateTextWasBlankedDeletesNothing) {
    SaveTwoSections(); // A stands in both sections
    const std::string before = ReadFile(Path());
    for (const char* blank : {"", "  "}) {
        SCOPED_TRACE(std::string("Date text '") + blank + "'");
        // A blank caption names no section, so nothing is removed, and the list is reloaded from
        // the file; the next pass sets the caption again on the reloaded row.
        records_.SetCaption(0, blank);
        records_.SetChecked(0, true);
        boxes_.SetNextAnswer(IDYES);
        DeleteRecords(records_);
        EXPECT_EQ(ReadFile(Path()), before);
        EXPECT_EQ(records_.Count(), 3);
        EXPECT_EQ(records_.Row(0).Caption, kMorning); // reloaded
    }
}

TEST_F(RecordsTest, SelectAllAndNoneTickEveryRowWithoutTheFile) {
    SaveTwoSections();
    // The file is gone, so a kept count of 3 shows that neither call reloads the list.
    std::filesystem::remove(Path()); // a reload would empty the list
    SelectAllRecords(records_);
    EXPECT_EQ(records_.Count(), 3);
    for (int i = 0; i < records_.Count(); ++i) {
        EXPECT_TRUE(records_.Row(i).Checked);
    }
    SelectNoRecords(records_);
    EXPECT_EQ(records_.Count(), 3);
    EXPECT_FALSE(records_.AnyChecked());
    EXPECT_FALSE(std::filesystem::exists(Path()));

    RecordList empty;
    SelectAllRecords(empty);
    SelectNoRecords(empty);
    EXPECT_EQ(empty.Count(), 0);
}

// A save is one change of the file: a record that cannot be written leaves
// the file without any record of that save, and the list as it was.
TEST_F(RecordsTest, ARefusedSaveWritesNoneOfItsRecords) {
    const struct {
        const char* what;
        std::string secondFoundPage;
        bool readOnly;
    } cases[] = {
        {"read-only file", " ", true},
        // A line break would let a page's address write a record of its own.
        {"line break in the second record", "http://found/\r\nForged=x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteIniString(kRecordsFileName, "earlier", "Z", "kept");
        const std::string before = ReadFile(Path());
        if (c.readOnly) {
            // The file exists, written by WriteIniString above, so the mode can be changed.
            chmod(Path().c_str(), 0444); // refused to the superuser too
        }
        Fill(engines_, {{"A", true, "No. 1", " "},
                        {"B", true, "No. 2", c.secondFoundPage},
                        {"C", true, "No. 3", " "}});
        records_.SetRows({TRecordRow{"shown before", true, {}}});
        try {
            // In both cases the first record could be written; the file must still show none of
            // the three.
            SaveAt(At(8, 20, 44));
            ADD_FAILURE() << "the save did not fail";
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), "Unable to write to records.dat");
        }
        // The write mode comes back before the next case and before the temporary home is removed.
        chmod(Path().c_str(), 0644);
        EXPECT_EQ(ReadFile(Path()), before);
        // A failed save leaves the list as shown, tick included, rather than reloading it.
        ASSERT_EQ(records_.Count(), 1); // not reloaded
        EXPECT_EQ(records_.Row(0).Caption, "shown before");
        EXPECT_TRUE(records_.Row(0).Checked);
    }
}

// Counts the file replacements that the records make while it lives.
class ReplaceCounter final {
public:
    // The hook sees each stage of every replacement, and only the Written stage is counted, so a
    // full replacement adds one.
    ReplaceCounter() {
        SetReplaceStageHook(
            [this](ReplaceStage stage) { count_ += stage == ReplaceStage::Written; });
    }
    // The hook captures this, so it is cleared before the counter goes away.
    ~ReplaceCounter() { SetReplaceStageHook(nullptr); }
    ReplaceCounter(const ReplaceCounter&) = delete;
    ReplaceCounter& operator=(const ReplaceCounter&) = delete;

    int Count() const { return count_; }

private:
    int count_ = 0;
};

// The save and the delete each replace the file once, and leave the bytes
// that writing or deleting their records one by one leaves.
TEST_F(RecordsTest, ASaveAndADeleteAreOneChangeWithTheBytesOfTheirRecordsOneByOne) {
    // The existing key "a" lets A match it without regard to case.
    WriteIniString(kRecordsFileName, kMorning, "a", "stored as a");
    WriteIniString(kRecordsFileName, kMorning, "Other", "x");
    const std::string before = ReadFile(Path());

    Fill(engines_,
         {{"A", true, "No. 1", "http://a/"}, {"B", true, "No. 2", " "}, {"C", true, "No. 3", " "}});
    // A and B are saved at 8:20:44 and C at 8:20:45.
    ScriptedClock clock{{At(8, 20, 44), At(8, 20, 44), At(8, 20, 45)}};
    {
        const ReplaceCounter replaces;
        Save("k", "u", std::ref(clock));
        EXPECT_EQ(replaces.Count(), 1);
    }
    // The single-replacement save is compared with three separate writes made from the same
    // starting bytes.
    const std::string saved = ReadFile(Path());
    WriteFile(Path(), before);
    WriteIniString(kRecordsFileName, kMorning, "A", "k*u*No. 1*http://a/");
    WriteIniString(kRecordsFileName, kMorning, "B", "k*u*No. 2* ");
    WriteIniString(kRecordsFileName, kNextSecond, "C", "k*u*No. 3* ");
    EXPECT_EQ(saved, ReadFile(Path()));

    LoadRecords(records_);
    // A matched the stored key "a", so that row is listed under the stored spelling.
    ASSERT_EQ(records_.Count(), 4); // a, Other, B at kMorning; C at kNextSecond
    // Rows 0, 2 and 3 are a, B and C, which leaves Other.
    for (int row : {0, 2, 3}) {
        records_.SetChecked(row, true);
    }
    boxes_.SetNextAnswer(IDYES);
    {
        const ReplaceCounter replaces;
        DeleteRecords(records_);
        EXPECT_EQ(replaces.Count(), 1);
    }
    const std::string deleted = ReadFile(Path());
    WriteFile(Path(), saved);
    DeleteIniKey(kRecordsFileName, kMorning, "a");
    DeleteIniKey(kRecordsFileName, kMorning, "B");
    DeleteIniKey(kRecordsFileName, kNextSecond, "C");
    EXPECT_EQ(deleted, ReadFile(Path()));
    EXPECT_EQ(deleted, "[" + kMorning + "]\r\nOther=x\r\n[" + kNextSecond + "]\r\n");
}

// Years of saves: the names of the sections fill far more than the first
// buffer that a list of names is read into.
TEST_F(RecordsTest, EverySaveOfAFileOfYearsIsListedAndSoIsTheNextOne) {
    constexpr int Saves = 3000;
    std::string bytes;
    for (int save = 0; save < Saves; ++save) {
        // Section names such as "11/1/2026 0" up to "11/30/2026 99" give 3000 distinct sections.
        bytes += "[11/" + std::to_string(1 + save / 100) + "/2026 " + std::to_string(save % 100) +
                 "]\r\nGoogle=kw*url*No. 1* \r\n";
    }
    std::filesystem::create_directories(ProfileDirectory());
    WriteFile(Path(), bytes);
    LoadRecords(records_);
    ASSERT_EQ(records_.Count(), Saves);

    Fill(engines_, {{"Google", true, "No. 2", " "}});
    SaveAt(At(8, 20, 44));
    // The new record is listed last, after every older section.
    ASSERT_EQ(records_.Count(), Saves + 1);
    EXPECT_EQ(records_.Row(Saves).Caption, kMorning);

    // The emptied sections stay in the file, and still the next save shows.
    SelectAllRecords(records_);
    boxes_.SetNextAnswer(IDYES);
    DeleteRecords(records_);
    EXPECT_EQ(records_.Count(), 0);
    // All 3001 sections stay in the file, empty, and loading gives them no rows, so the next save
    // lists only its own record.
    EXPECT_EQ(Sections().size(), static_cast<std::size_t>(Saves + 1));
    SaveAt(At(8, 20, 45));
    ASSERT_EQ(records_.Count(), 1);
    EXPECT_EQ(records_.Row(0).Caption, kNextSecond);
}

TEST_F(RecordsTest, ASaveOrADeleteKilledMidwayLeavesTheOldFileOrTheNewOneWhole) {
    WriteIniString(kRecordsFileName, "earlier", "Z", "kept");
    Fill(engines_, {{"A", true, "No. 1", " "}, {"B", true, "No. 2", " "}});
    const auto save = [&] { SaveAt(At(8, 20, 44)); };
    const auto remove = [&] {
        // The list is loaded from the file first, so the delete works on whatever the case's
        // starting bytes hold.
        LoadRecords(records_);
        SelectAllRecords(records_);
        boxes_.SetNextAnswer(IDYES);
        DeleteRecords(records_);
    };
    const std::string before = ReadFile(Path());
    save();
    const std::string saved = ReadFile(Path());
    remove();
    const std::string removed = ReadFile(Path());
    const struct {
        const char* what;
        std::string from;
        std::string to;
        std::function<void()> change;
    } cases[] = {{"save", before, saved, save}, {"delete", saved, removed, remove}};
    for (const auto& c : cases) {
        // Each change replaces the file once, so only a kill at the first replacement hits; kills
        // asked for at the second and third never happen, and the change completes.
        for (int replace = 1; replace <= 3; ++replace) {
            for (ReplaceStage stage : {ReplaceStage::Written, ReplaceStage::Named}) {
                SCOPED_TRACE(testing::Message() << c.what << ", replace " << replace << " stage "
                                                << static_cast<int>(stage));
                WriteFile(Path(), c.from);
                const bool killed = ChangeInAProcessKilledAt(c.change, replace, stage);
                // A kill at either stage of that one replacement leaves the old bytes whole, and a
                // change that runs to the end leaves the new ones.
                EXPECT_EQ(ReadFile(Path()), killed ? c.from : c.to);
                EXPECT_EQ(killed, replace == 1);
            }
        }
    }
}

} // namespace

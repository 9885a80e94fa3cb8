/*
 * Tests that load the standard and custom engine catalogues into an engine list, and tests that
 * report missing catalogue files. LoadEnginesTest writes both catalogues into its own temporary
 * folder and loads them into one set of rows and page texts, so a second load shows what a reload
 * resets. CheckEngineFilesTest watches the message boxes shown and whether the Application was
 * asked to end.
 */
#include "main/catalogues.h"
#include "platform/application.h"
#include "support/fake_message_box.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Builds a description, then an Engines URL section holding enginesUrl, then rest as given. The
// line break after enginesUrl is added here, so an empty enginesUrl leaves that section holding
// only a blank line.
std::string Catalogue(const std::string& enginesUrl, const std::string& rest = "") {
    return "[Description]\r\nA catalogue\r\n[Engines URL]\r\n" + enginesUrl + "\r\n" + rest;
}

// Two engines, each named in every section, so no field of theirs reads "Error".
const std::string kStandard =
    Catalogue("Alpha=http://alpha/\r\nBeta=http://beta/",
              "[Search URL]\r\nAlpha=http://alpha/?q=\r\n"
              "Beta=http://beta/s?p=\r\n"
              "[List Tag]\r\nAlpha=<ol>*<li>**\r\nBeta=<div>*<p>**\r\n"
              "[Next Tag]\r\nAlpha=*<a*Next*</a>\r\nBeta=*<a*More*</a>\r\n");
// Names Alpha, as the standard catalogue does, but with other values, to show that a custom row
// reads its own file.
const std::string kCustom =
    Catalogue("Alpha=http://own/", "[Search URL]\r\nAlpha=http://own/?s=\r\n"
                                   "[List Tag]\r\nAlpha=<ul>*<li>**\r\n"
                                   "[Next Tag]\r\nAlpha=*<a*Next*</a>\r\n");

class LoadEnginesTest : public testing::Test {
protected:
    // Loads into the same rows and page texts every time, so a second call shows what a reload
    // replaces.
    void Load() { LoadEngines(rows, standard, custom, pageTexts); }
    // Each row as caption and kind, e.g. "Alpha/S" for a standard row and "Alpha/C" for a custom
    // one.
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (int i = 0; i < rows.Count(); ++i) {
            captions.push_back(rows.Row(i).Caption + "/" + rows.Row(i).SubItems[TEngineRow::Kind]);
        }
        return captions;
    }

    TempDir dir;
    std::string standard = EnginesFileIn(dir.Path());
    std::string custom = CustomEnginesFileIn(dir.Path());
    EngineList rows;
    std::vector<std::string> pageTexts;
};

TEST_F(LoadEnginesTest, StandardRowsComeFirstThenCustomRowsWithTheirOwnValues) {
    WriteFile(standard, kStandard);
    WriteFile(custom, kCustom);
    Load();
    ASSERT_EQ(Captions(), (std::vector<std::string>{"Alpha/S", "Beta/S", "Alpha/C"}));
    // Beta's search URL, next tag, list tag and home URL come from its sections, and "S" marks it
    // standard; the other subitems are fixed starting values.
    const std::array<std::string, 10> beta = {
        "N/A", " ", "Ready", "http://beta/s?p=", "*<a*More*</a>", "<div>*<p>**", "http://beta/",
        " ",   "S", "0"};
    EXPECT_EQ(rows.Row(1).SubItems, beta);
    // The custom Alpha keeps its own values, even though the standard Alpha comes first under the
    // same name.
    EXPECT_EQ(rows.Row(2).SubItems[TEngineRow::SearchUrl], "http://own/?s=");
    EXPECT_EQ(rows.Row(2).SubItems[TEngineRow::HomeUrl], "http://own/");
    for (int i = 0; i < rows.Count(); ++i) {
        EXPECT_TRUE(rows.Row(i).Checked);
        EXPECT_EQ(rows.Row(i).ImageIndex, TEngineRow::IconIdle);
    }
    EXPECT_EQ(pageTexts, std::vector<std::string>(3));
}

// 2,000 names of 20 bytes need 42,001 bytes listed: far more than the first
// buffer that a list of names is read into. Every engine is listed, with
// its own values; the custom catalogue's engines after them.
TEST_F(LoadEnginesTest, ACatalogueOfManyEnginesListsEveryOne) {
    constexpr int Engines = 2000;
    std::string names;
    std::string search = "[Search URL]\r\n";
    for (int i = 0; i < Engines; ++i) {
        // Adding 100000 keeps every number six digits long, so each name is 20 bytes.
        const std::string name = "Search engine " + std::to_string(100000 + i);
        names += name + "=http://e" + std::to_string(i) + "/\r\n";
        search += name + "=http://e" + std::to_string(i) + "/?q=\r\n";
    }
    WriteFile(standard, Catalogue(names, search));
    WriteFile(custom, kCustom);
    Load();
    ASSERT_EQ(rows.Count(), Engines + 1);
    // Row 1999 is the last standard engine; its search URL shows that values are found by name
    // even at the end of a long list.
    const TEngineRow& last = rows.Row(Engines - 1);
    EXPECT_EQ(last.Caption, "Search engine 101999");
    EXPECT_EQ(last.SubItems[TEngineRow::SearchUrl], "http://e1999/?q=");
    EXPECT_EQ(rows.Row(Engines).Caption, "Alpha");
    EXPECT_EQ(rows.Row(Engines).SubItems[TEngineRow::Kind], "C");
}

// Catalogues that an editor saved with a UTF-8 byte-order mark at their
// start, before the engine list's section: every engine is listed, with its
// values.
TEST_F(LoadEnginesTest, CataloguesThatStartWithAByteOrderMarkListTheirEngines) {
    const std::string mark = "\xEF\xBB\xBF";
    // The mark sits right before the first section header, with no description ahead of it, so the
    // header is found only if the mark is passed over.
    WriteFile(standard, mark + "[Engines URL]\r\nAlpha=http://alpha/\r\nBeta=http://beta/\r\n"
                               "[Search URL]\r\nAlpha=http://alpha/?q=\r\n");
    WriteFile(custom, mark + "[Engines URL]\r\nOwn=http://own/\r\n");
    Load();
    ASSERT_EQ(Captions(), (std::vector<std::string>{"Alpha/S", "Beta/S", "Own/C"}));
    EXPECT_EQ(rows.Row(0).SubItems[TEngineRow::HomeUrl], "http://alpha/");
    EXPECT_EQ(rows.Row(0).SubItems[TEngineRow::SearchUrl], "http://alpha/?q=");
    EXPECT_EQ(rows.Row(2).SubItems[TEngineRow::HomeUrl], "http://own/");
}

TEST_F(LoadEnginesTest, AnEmptyStandardCatalogueGivesNoRowsEvenWithCustomEngines) {
    // An empty file, an Engines URL section with only a blank line, and a file without that
    // section: none of them gives a row.
    for (const std::string& standardText :
         {std::string(), Catalogue(""), std::string("[Description]\r\nnone\r\n")}) {
        WriteFile(standard, standardText);
        WriteFile(custom, kCustom);
        // A value that a load with no rows must leave as it is.
        pageTexts = {"kept"};
        Load();
        EXPECT_EQ(rows.Count(), 0) << standardText;
        EXPECT_EQ(pageTexts, std::vector<std::string>{"kept"});
    }
}

TEST_F(LoadEnginesTest, ACustomCatalogueWithoutEnginesGivesTheStandardRowsAlone) {
    WriteFile(standard, kStandard);
    // An empty custom catalogue and one without an Engines URL section; the removal below covers a
    // missing one.
    for (const std::string& customText : {std::string(), std::string("[Description]\r\nx\r\n")}) {
        WriteFile(custom, customText);
        Load();
        EXPECT_EQ(Captions(), (std::vector<std::string>{"Alpha/S", "Beta/S"}));
    }
    std::filesystem::remove(custom);
    Load();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Alpha/S", "Beta/S"}));
}

// A name listed only in Engines URL: every other section lacks its key and reads "Error", while
// the home URL comes from Engines URL itself.
TEST_F(LoadEnginesTest, MissingValuesReadAsError) {
    WriteFile(standard, Catalogue("Lonely=http://lonely/"));
    Load();
    ASSERT_EQ(rows.Count(), 1);
    const TEngineRow& row = rows.Row(0);
    EXPECT_EQ(row.SubItems[TEngineRow::SearchUrl], "Error");
    EXPECT_EQ(row.SubItems[TEngineRow::NextTag], "Error");
    EXPECT_EQ(row.SubItems[TEngineRow::ListTag], "Error");
    EXPECT_EQ(row.SubItems[TEngineRow::HomeUrl], "http://lonely/");
}

TEST_F(LoadEnginesTest, KeysThatDifferOnlyInCaseGiveTwoRowsWithTheSameValues) {
    // Moo and MOO become two rows under their own captions, but lookups ignore case, so both rows
    // share one home URL and "moo" supplies MOO's search URL.
    WriteFile(standard, Catalogue("Moo=http://first/\r\nMOO=http://second/",
                                  "[Search URL]\r\nmoo=http://first/?q=\r\n"));
    Load();
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Row(0).Caption, "Moo");
    EXPECT_EQ(rows.Row(1).Caption, "MOO");
    EXPECT_EQ(rows.Row(1).SubItems[TEngineRow::HomeUrl], rows.Row(0).SubItems[TEngineRow::HomeUrl]);
    EXPECT_EQ(rows.Row(1).SubItems[TEngineRow::SearchUrl], "http://first/?q=");
}

// Unticking, a position, a found page, an icon and a page text, all of which the next load undoes.
TEST_F(LoadEnginesTest, AReloadTicksEveryRowAndClearsEveryResult) {
    WriteFile(standard, kStandard);
    WriteFile(custom, kCustom);
    Load();
    rows.SetChecked(0, false);
    rows.SetField(1, TEngineRow::Ordination, "No. 3");
    rows.SetField(1, TEngineRow::FoundPageUrl, "http://beta/page2");
    rows.SetImageIndex(2, TEngineRow::IconFailed);
    pageTexts[1] = "<html>";
    Load();
    for (int i = 0; i < rows.Count(); ++i) {
        EXPECT_TRUE(rows.Row(i).Checked);
        EXPECT_EQ(rows.Row(i).ImageIndex, TEngineRow::IconIdle);
        EXPECT_EQ(rows.Row(i).SubItems[TEngineRow::Ordination], "N/A");
        EXPECT_EQ(rows.Row(i).SubItems[TEngineRow::FoundPageUrl], " ");
    }
    EXPECT_EQ(pageTexts, std::vector<std::string>(3));
}

class CheckEngineFilesTest : public testing::Test {
protected:
    // A missing catalogue asks the Application to end; resetting it before and after keeps that
    // request out of other tests.
    void SetUp() override { Application->Reset(); }
    void TearDown() override { Application->Reset(); }

    TempDir dir;
    FakeMessageBox boxes;
};

TEST_F(CheckEngineFilesTest, BothPresentSaysNothing) {
    WriteFile(EnginesFileIn(dir.Path()), kStandard);
    WriteFile(CustomEnginesFileIn(dir.Path()), kCustom);
    CheckEngineFiles(dir.Path());
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(CheckEngineFilesTest, EachMissingFileIsReportedStandardFirstAndTheEndIsRequested) {
    struct Case {
        bool standard;
        bool custom;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {false, true, {"Error while loading engines data! "}},
        {true, false, {"Error while loading Custom engines data! "}},
        {false,
         false,
         {"Error while loading engines data! ", "Error while loading Custom engines data! "}},
    };
    // The cases share one test, so each takes its own folder and clears the boxes and the
    // Application first.
    for (const Case& c : cases) {
        TempDir caseDir;
        if (c.standard) {
            WriteFile(EnginesFileIn(caseDir.Path()), kStandard);
        }
        if (c.custom) {
            WriteFile(CustomEnginesFileIn(caseDir.Path()), kCustom);
        }
        boxes.Clear();
        Application->Reset();
        CheckEngineFiles(caseDir.Path());
        // Messages keep their trailing space, and the standard catalogue's message comes before
        // the custom one's.
        EXPECT_EQ(boxes.Texts(), c.messages);
        EXPECT_TRUE(Application->Terminated());
        for (const MessageBoxRequest& box : boxes.Shown()) {
            EXPECT_EQ(box.Flags, MB_OK);
            EXPECT_EQ(box.Caption, Application->Title());
        }
    }
}

// A directory stands where the standard catalogue belongs while the custom one exists, so only the
// standard message shows.
TEST_F(CheckEngineFilesTest, ADirectoryInPlaceOfACatalogueCountsAsMissing) {
    std::filesystem::create_directory(EnginesFileIn(dir.Path()));
    WriteFile(CustomEnginesFileIn(dir.Path()), kCustom);
    CheckEngineFiles(dir.Path());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error while loading engines data! "});
}

// Every engine of the catalogues that ship has each of its values: a key
// missing from a section would read "Error".
TEST(ShippedCatalogues, LoadWithNoFieldReadingError) {
    const std::string data = std::string(QM_DATA_DIR) + "/";
    EngineList rows;
    std::vector<std::string> pageTexts;
    LoadEngines(rows, EnginesFileIn(data), CustomEnginesFileIn(data), pageTexts);
    ASSERT_GT(rows.Count(), 0);
    for (int i = 0; i < rows.Count(); ++i) {
        SCOPED_TRACE(rows.Row(i).Caption);
        EXPECT_FALSE(rows.Row(i).Caption.empty());
        // No subitem of any row may read "Error", which marks a key missing from its section.
        for (const std::string& field : rows.Row(i).SubItems) {
            EXPECT_NE(field, "Error");
        }
    }
}

} // namespace

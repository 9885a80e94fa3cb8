#include "platform/ini_document.h"
#include "support/reference_ini_document.h"

#include <array>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace std::string_literals;

// The UTF-8 byte-order mark.
const std::string Mark = "\xEF\xBB\xBF";

struct ReadCase {
    std::string bytes;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

class DocumentReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(DocumentReadTest, ReadsTheValue) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(IniDocument::Parse(c.bytes).Value(c.section, c.key), c.expected)
        << testing::PrintToString(c.bytes) << " [" << c.section << "] " << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DocumentReadTest,
    testing::Values(
        // line ends
        ReadCase{"[S]\r\nk=v\r\n", "S", "k", "v"}, ReadCase{"[S]\nk=v\n", "S", "k", "v"},
        ReadCase{"[S]\nk=v", "S", "k", "v"}, ReadCase{"[S]\r\r\nk=v\r\r\n", "S", "k", "v"},
        // blanks around names and values, given names too
        ReadCase{"[ S ]\n  k  =  a b  \n", "S", "k", "a b"},
        ReadCase{"\t[\tS\t]\t\n\tk\t=\tv\t\n", "S", "k", "v"},
        ReadCase{"[S]\nk=v\n", " S ", "\tk ", "v"},
        // letter case: a to z only
        ReadCase{"[engines url]\nGOOGLE=v\n", "Engines URL", "Google", "v"},
        ReadCase{"[\xe9]\nk=v\n", "\xc9", "k", std::nullopt},
        ReadCase{"[\xe9]\nk=v\n", "\xe9", "k", "v"},
        // quotes around the whole value
        ReadCase{"[S]\nk=\"a b\"\n", "S", "k", "a b"}, ReadCase{"[S]\nk='a'\n", "S", "k", "a"},
        ReadCase{"[S]\nk=\" a \"\n", "S", "k", " a "}, ReadCase{"[S]\nk=\"\"\n", "S", "k", ""},
        ReadCase{"[S]\nk=\"a\n", "S", "k", "\"a"}, ReadCase{"[S]\nk=\"a'\n", "S", "k", "\"a'"},
        ReadCase{"[S]\nk=\"\n", "S", "k", "\""},
        ReadCase{"[S]\nk=<a href=\"x\">\n", "S", "k", "<a href=\"x\">"},
        // empty value, "=" in the value
        ReadCase{"[S]\nk=\n", "S", "k", ""}, ReadCase{"[S]\nk=a=b\n", "S", "k", "a=b"},
        // what is not a key
        ReadCase{"[S]\nk\n", "S", "k", std::nullopt}, ReadCase{"[S]\n=v\n", "S", "", std::nullopt},
        ReadCase{"k=v\n[S]\n", "S", "k", std::nullopt},
        ReadCase{"[S]\nk=v\n", "", "k", std::nullopt}, ReadCase{"[]\nk=v\n", "", "k", std::nullopt},
        ReadCase{"[S]\n[]\nk=v\n", "S", "k", std::nullopt},
        // repeats: the first section, and the first key in it
        ReadCase{"[S]\nk=1\nK=2\n", "S", "k", "1"},
        ReadCase{"[S]\nk=1\n[s]\nk=2\nj=3\n", "S", "j", std::nullopt},
        // section lines
        ReadCase{"[a]b]\nk=v\n", "a]b", "k", "v"}, ReadCase{"[S] note\nk=v\n", "S", "k", "v"},
        ReadCase{"[S\nk=v\n", "S", "k", "v"},
        // bytes are bytes
        ReadCase{"[S]\nk=a\0b\xff\n"s, "S", "k", "a\0b\xff"s},
        // a byte-order mark that starts the file is not part of the first line
        ReadCase{Mark + "[Engines URL]\r\nGoogle=x\r\n", "Engines URL", "Google", "x"},
        ReadCase{Mark + "[S]\nk=v", "S", "k", "v"},
        ReadCase{Mark + "k=v\r\n[S]\r\n", "S", "k", std::nullopt},
        // the same bytes anywhere else are bytes like any others
        ReadCase{"\xEF\xBB[S]\nk=v\n", "S", "k", std::nullopt},
        ReadCase{" " + Mark + "[S]\nk=v\n", "S", "k", std::nullopt},
        ReadCase{Mark + Mark + "[S]\nk=v\n", "S", "k", std::nullopt},
        ReadCase{Mark + "[S]\n" + Mark + "[T]\nk=v\n", "S", "k", "v"},
        ReadCase{"[S]\n" + Mark + "k=v\n", "S", "k", std::nullopt},
        ReadCase{"[S]\n" + Mark + "k=v\n", "S", Mark + "k", "v"},
        ReadCase{"[" + Mark + "S]\nk=v\n", Mark + "S", "k", "v"},
        ReadCase{Mark + "[S]\nk=" + Mark + "\n", "S", "k", Mark}));

// A read looks first beside the one before it; a repeated section or key
// there is not the one that answers.
TEST(DocumentRead, TheFirstOfRepeatedNamesAnswersWhateverWasReadBefore) {
    const IniDocument document =
        IniDocument::Parse("[S]\nk=1\nj=0\nK=2\n[T]\nb=1\n[s]\nk=3\nj=4\n");
    EXPECT_EQ(document.Value("S", "j"), "0");
    EXPECT_EQ(document.Value("S", "k"), "1"); // beside j stands the repeated K
    EXPECT_EQ(document.Value("T", "b"), "1");
    EXPECT_EQ(document.Value("s", "k"), "1"); // beside T stands the repeated [s]
    EXPECT_EQ(document.Value("s", "j"), "0");
}

TEST(DocumentListing, SectionsAndKeysInFileOrderWithRepeats) {
    const IniDocument document = IniDocument::Parse("free=text\n[B]\nz=1\nfree text\n=x\nZ=2\n"
                                                    "a=3\n[]\n[A]\n[b]\ny=4\n");
    EXPECT_EQ(document.SectionNames(), (std::vector<std::string>{"B", "A", "b"}));
    EXPECT_EQ(document.KeyNames("b"), (std::vector<std::string>{"z", "Z", "a"}));
    EXPECT_TRUE(document.KeyNames("A").empty());
    EXPECT_TRUE(document.KeyNames("missing").empty());
}

// A byte-order mark at the start (but nowhere else) is no part of the first
// name; a key line before the first section line is still no key of it.
TEST(DocumentListing, AByteOrderMarkAtTheStartIsNoPartOfTheFirstLine) {
    const struct {
        std::string bytes;
        std::vector<std::string> sections;
        std::vector<std::string> firstKeys;
    } cases[] = {
        {Mark + "[Engines URL]\r\nGoogle=x\r\n[B]\r\ny=1\r\n", {"Engines URL", "B"}, {"Google"}},
        {Mark + "k=v\r\n[S]\r\nj=1\r\n", {"S"}, {"j"}},
        {"\xEF\xBB[S]\r\nk=v\r\n[T]\r\n", {"T"}, {}},
        {Mark, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const IniDocument document = IniDocument::Parse(c.bytes);
        const ReferenceIniDocument model = ReferenceIniDocument::Parse(c.bytes);
        EXPECT_EQ(document.SectionNames(), c.sections);
        EXPECT_EQ(model.SectionNames(), c.sections);
        const std::string first = c.sections.empty() ? "S" : c.sections.front();
        EXPECT_EQ(document.KeyNames(first), c.firstKeys);
        EXPECT_EQ(model.KeyNames(first), c.firstKeys);
    }
}

TEST(DocumentWriteBack, UntouchedBytesComeBackExactly) {
    for (const std::string& bytes :
         {"; note\r\n[A]\nk = v \r\n\xff\0garbage\n\n[B]\r\nx=1"s, Mark, Mark + "text",
          Mark + "[S]\r\nk=v\r\n", "\xEF\xBB[S]\n"s, Mark + Mark + "\n" + Mark}) {
        EXPECT_EQ(IniDocument::Parse(bytes).Serialize(), bytes) << testing::PrintToString(bytes);
        EXPECT_EQ(ReferenceIniDocument::Parse(bytes).Serialize(), bytes);
    }
}

struct WriteCase {
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

class DocumentWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(DocumentWriteTest, PlacesTheLine) {
    const WriteCase& c = GetParam();
    IniDocument document = IniDocument::Parse(c.before);
    ASSERT_TRUE(document.SetValue(c.section, c.key, c.value));
    EXPECT_EQ(document.Serialize(), c.after);
    EXPECT_EQ(document.Value(c.section, c.key), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Placement, DocumentWriteTest,
    testing::Values(
        // in place, stored spelling kept, other lines untouched
        WriteCase{"[S]\n  Key = old\nnext=1\n", "s", "KEY", "new", "[S]\nKey=new\r\nnext=1\n"},
        // after the section's last key, before its free text and blank lines
        WriteCase{"[A]\r\nx=1\r\nnote\r\n\r\n[B]\r\ny=2\r\n", "A", "z", "3",
                  "[A]\r\nx=1\r\nz=3\r\nnote\r\n\r\n[B]\r\ny=2\r\n"},
        WriteCase{"[A]\nnote\n[B]\n", "A", "k", "v", "[A]\nk=v\r\nnote\n[B]\n"},
        // a new section after the last one; a last line gets its end
        WriteCase{"[A]\nx=1", "B", "k", "v", "[A]\nx=1\r\n[B]\r\nk=v\r\n"},
        WriteCase{"[A]\nx=1", "A", "y", "2", "[A]\nx=1\r\ny=2\r\n"},
        WriteCase{"", " S ", " k ", "", "[S]\r\nk=\r\n"},
        // a repeated key: the first one is set
        WriteCase{"[S]\nk=1\nk=2\n", "S", "k", "3", "[S]\nk=3\r\nk=2\n"},
        // a byte-order mark that starts the file stays at its start
        WriteCase{Mark, "S", "k", "v", Mark + "[S]\r\nk=v\r\n"},
        WriteCase{Mark + "text", "S", "k", "v", Mark + "text\r\n[S]\r\nk=v\r\n"},
        WriteCase{Mark + "[S]", "S", "k", "v", Mark + "[S]\r\nk=v\r\n"},
        WriteCase{Mark + "[S]\nk=1\n", "S", "k", "2", Mark + "[S]\nk=2\r\n"},
        WriteCase{"\xEF\xBB[S]", "S", "k", "v", "\xEF\xBB[S]\r\n[S]\r\nk=v\r\n"}));

TEST(DocumentWrite, RefusesWhatWouldNotReadBack) {
    for (const auto& [section, key, value] :
         std::vector<std::array<std::string, 3>>{{"", "k", "v"},
                                                 {" \t", "k", "v"},
                                                 {"S", "", "v"},
                                                 {"S", "a=b", "v"},
                                                 {"S", " [k", "v"},
                                                 {"S", "k", "a\nb"},
                                                 {"S", "k", "a\rb"},
                                                 {"a\nb", "k", "v"},
                                                 {"S", "k\n", "v"},
                                                 {"S", "k", "a\0b"s}}) {
        IniDocument document = IniDocument::Parse("[S]\nk=1\n");
        EXPECT_FALSE(document.SetValue(section, key, value)) << section << "/" << key;
        EXPECT_EQ(document.Serialize(), "[S]\nk=1\n");
    }
}

TEST(DocumentRemove, TakesTheFirstMatchingLineAndKeepsTheSection) {
    IniDocument document = IniDocument::Parse("[S]\nK=1\nother\nk=2\n[T]\nk=3\n");
    EXPECT_TRUE(document.RemoveKey("s", "k"));
    EXPECT_EQ(document.Serialize(), "[S]\nother\nk=2\n[T]\nk=3\n");
    EXPECT_TRUE(document.RemoveKey("S", "k"));
    EXPECT_FALSE(document.RemoveKey("S", "k"));
    EXPECT_FALSE(document.RemoveKey("S", "other"));
    EXPECT_FALSE(document.RemoveKey("missing", "k"));
    EXPECT_EQ(document.Serialize(), "[S]\nother\n[T]\nk=3\n");
    EXPECT_EQ(document.SectionNames(), (std::vector<std::string>{"S", "T"}));
}

// Removing the first key of a file that starts with a byte-order mark keeps
// the mark, in a short section and in one whose keys are indexed.
TEST(DocumentRemove, TheFirstKeyGoesAndAByteOrderMarkBeforeItStays) {
    for (const int keys : {2, 20}) {
        SCOPED_TRACE(testing::Message() << keys << " keys");
        std::string rest;
        for (int i = 1; i < keys; ++i) {
            rest += "k" + std::to_string(i) + "=v\r\n";
        }
        const std::string bytes = Mark + "[S]\r\nfirst=v\r\n" + rest;
        IniDocument document = IniDocument::Parse(bytes);
        ReferenceIniDocument model = ReferenceIniDocument::Parse(bytes);
        ASSERT_TRUE(document.RemoveKey("S", "first"));
        ASSERT_TRUE(model.RemoveKey("S", "first"));
        EXPECT_EQ(document.Serialize(), Mark + "[S]\r\n" + rest);
        EXPECT_EQ(model.Serialize(), Mark + "[S]\r\n" + rest);
    }
}

// The new key goes after the last key that is still there, ahead of the free
// text that followed it, in a short section and in one whose keys are indexed.
TEST(DocumentRemove, AKeyAddedAfterTheLastOneWasRemovedGoesAfterTheKeyBeforeIt) {
    for (const int keys : {2, 40}) {
        SCOPED_TRACE(testing::Message() << keys << " keys");
        std::string bytes = "[S]\n";
        for (int i = 0; i < keys; ++i) {
            bytes += "k" + std::to_string(i) + "=v\nnote\n";
        }
        IniDocument document = IniDocument::Parse(bytes);
        ReferenceIniDocument model = ReferenceIniDocument::Parse(bytes);
        for (const int removed : {keys - 1, keys - 2}) {
            ASSERT_TRUE(document.RemoveKey("S", "k" + std::to_string(removed)));
            ASSERT_TRUE(model.RemoveKey("S", "k" + std::to_string(removed)));
        }
        ASSERT_TRUE(document.SetValue("S", "new", "1"));
        ASSERT_TRUE(model.SetValue("S", "new", "1"));
        EXPECT_EQ(document.Serialize(), model.Serialize());
    }
    IniDocument small = IniDocument::Parse("[S]\nA=1\nnote\nB=2\n");
    small.RemoveKey("S", "B");
    small.SetValue("S", "C", "3");
    EXPECT_EQ(small.Serialize(), "[S]\nA=1\nC=3\r\nnote\n");
}

// "k0=v", "k1=v" and so on, one a line.
std::string Keys(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        lines += "k" + std::to_string(i) + "=v\n";
    }
    return lines;
}

// Lines of free text.
std::string Notes(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        lines += "note " + std::to_string(i) + "\n";
    }
    return lines;
}

// A key that stands three times: each removal takes its first line, and the
// nearest repeat after it answers next, in a short section and in one whose
// keys are indexed. A read just before a repeat points the next lookup at
// it, yet a repeat is never the answer by being nearby.
TEST(DocumentRemove, TheNearestRepeatOfARemovedKeyAnswersNext) {
    const struct {
        const char* what;
        std::string bytes;
        bool indexed;
    } sections[] = {
        {"short", "[S]\nk=1\nj=0\nk=2\nm=0\nK=3\n", false},
        {"indexed", "[S]\nk=1\n" + Keys(6) + "j=0\nk=2\n" + Keys(6) + "m=0\nK=3\nlast=0\n", true},
    };
    for (const auto& section : sections) {
        for (const char* readBefore : {"", "j", "m"}) {
            SCOPED_TRACE(testing::Message() << section.what << ", read before: " << readBefore);
            IniDocument document = IniDocument::Parse(section.bytes);
            ASSERT_EQ(document.HasKeyIndex("S"), section.indexed);
            for (const char* expected : {"1", "2", "3"}) {
                if (*readBefore != '\0') {
                    document.Value("S", readBefore);
                }
                EXPECT_EQ(document.Value("S", "k"), expected);
                ASSERT_TRUE(document.RemoveKey("S", "K"));
            }
            EXPECT_EQ(document.Value("S", "k"), std::nullopt);
            EXPECT_FALSE(document.RemoveKey("S", "k"));
        }
    }
}

// A section gets its key index once it holds 16 lines, free text included,
// whether the parse finds it so or writes grow it so: without the index, a
// change that writes thousands of keys into one section looks for each of
// them line by line.
TEST(DocumentIndexes, ASectionOf16LinesOrMoreHasAKeyIndex) {
    const struct {
        const char* what;
        std::string bytes;
        int added; // keys written into [S] after the parse
        bool indexed;
    } cases[] = {
        {"15 lines", "[S]\n" + Keys(15), 0, false},
        {"16 lines", "[S]\n" + Keys(16), 0, true},
        {"16 lines, most of them free text", "[S]\nk=v\n" + Notes(15), 0, true},
        {"16 lines before a short section", "[S]\n" + Keys(16) + "[T]\nk=v\n", 0, true},
        {"14 lines and a new key", "[S]\n" + Keys(14), 1, false},
        {"15 lines and a new key", "[S]\n" + Keys(15), 1, true},
        {"15 lines of free text and a new key", "[S]\n" + Notes(15), 1, true},
        {"a new section of 15 keys", "[T]\nk=v\n", 15, false},
        {"a new section of 16 keys", "[T]\nk=v\n", 16, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IniDocument document = IniDocument::Parse(c.bytes);
        for (int i = 0; i < c.added; ++i) {
            ASSERT_TRUE(document.SetValue("S", "added" + std::to_string(i), "v"));
        }
        EXPECT_EQ(document.HasKeyIndex("s"), c.indexed);
    }
    EXPECT_FALSE(IniDocument::Parse("[S]\n" + Keys(20)).HasKeyIndex("missing"));
}

// Many writes and removals, at random but the same each run, in a file
// whose sections grow long enough for their keys to be indexed: the document
// answers and writes as the plain model of its lines does, step by step.
TEST(DocumentIndexes, AnswerAndWriteAsTheLinesDo) {
    std::string bytes = "; head\nloose=1\n[Long]\n";
    for (int i = 0; i < 40; ++i) {
        bytes += (i % 7 == 0 ? "KEY" : "key") + std::to_string(i % 30) + "=v" + std::to_string(i) +
                 "\nnote " + std::to_string(i) + "\n";
    }
    bytes += "[Short]\na=1\n\n[long]\nkey1=other\n[]\nkey2=none\n[Last]\nx=1";
    IniDocument document = IniDocument::Parse(bytes);
    ReferenceIniDocument model = ReferenceIniDocument::Parse(bytes);

    const char* const sections[] = {"Long", "LONG", "Short", "Last", "New", "new", " Long "};
    std::mt19937 random(20261210);
    for (int step = 0; step < 3000; ++step) {
        const std::string section = sections[random() % std::size(sections)];
        const std::string key = (random() % 2 ? "key" : "Key") + std::to_string(random() % 40);
        SCOPED_TRACE(testing::Message() << "step " << step << " [" << section << "] " << key);
        if (random() % 3 == 0) {
            ASSERT_EQ(document.RemoveKey(section, key), model.RemoveKey(section, key));
        } else {
            const std::string value = "w" + std::to_string(step);
            ASSERT_EQ(document.SetValue(section, key, value), model.SetValue(section, key, value));
        }
        ASSERT_EQ(document.Value(section, key), model.Value(section, key));
        ASSERT_EQ(document.KeyNames(section), model.KeyNames(section));
        if (step % 100 == 0) {
            ASSERT_EQ(document.Serialize(), model.Serialize());
            ASSERT_EQ(document.SectionNames(), model.SectionNames());
            // Every key in file order, as the lists are loaded: each read
            // looks first beside the one before.
            for (const std::string& name : model.SectionNames()) {
                for (const std::string& listed : model.KeyNames(name)) {
                    ASSERT_EQ(document.Value(name, listed), model.Value(name, listed))
                        << "[" << name << "] " << listed;
                }
            }
        }
    }
    EXPECT_EQ(document.Serialize(), model.Serialize());
}

} // namespace

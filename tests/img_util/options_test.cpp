// The option parser beyond what the program itself uses: values, lists,
// control bits, the other argument sources, usage wrapping and bad specs.
#include <gtest/gtest.h>

#include <sstream>

#include "options.h"

namespace {

// Feeds argument lists to Options and compares return codes, values, messages, usage text and exit
// status with exact expectations. An iterator supplies the arguments, nextOption consumes them one
// result at a time, and transcript flattens the results into one comparable line. In a spec the
// first character is the returned code and the second tells how a value is taken: | none, :
// required, ? optional, + a list, * an optional list. A leading dash hides the spec from usage.
// The parsing, string, stream and wrapping tests share kSpecs, so a changed spec shifts
// expectations in several places.
const char* const kSpecs[] = {"a|all",       "c:count <n>", "o?output", "l+list <item>", "m*maybe",
                              " :name <text>", "-h|hidden",  "x|extra",  "X|exclude",     nullptr};

// Runs the parser to the end of the options and writes what it returned:
// "a" for a flag, "c=5" for a value, "c=" for a missing value, "?-1:z" for
// an error code with its text, "pos:p1" for positionals, "END@i" at the end
// with the index of the first unparsed argument.
std::string transcript(OptIter& iter, Options& options) {
    std::string out;
    // The cap turns a parser that stops advancing into a failed comparison instead of a hang.
    for (int guard = 0; guard < 50; ++guard) {
        const char* value = nullptr;
        const int code = options.nextOption(iter, value);
        if (!out.empty()) out += ' ';
        // The end and positional codes are tested before the sign and letter handling below, which
        // would print them as an error or a character. curr() only peeks, so the argument that
        // stopped the parsing is still there to be named.
        if (code == Options::EEndOptions) {
            const char* rest = iter.curr();
            out += std::string("END") + (rest ? std::string(":") + rest : std::string());
            return out;
        }
        if (code == Options::EPositional) {
            out += std::string("pos:") + value;
            continue;
        }
        if (code < 0) {
            out += "?" + std::to_string(code) + ":" + (value ? value : "");
            continue;
        }
        // A blank code would vanish among the separators, so it is written as a word.
        out += code == ' ' ? std::string("name") : std::string(1, char(code));
        // A flag's value is never printed: --all=1 gives a plain "a", and the refusal shows only
        // in the messages.
        const bool takesValue = std::string("colmn ").find(char(code)) != std::string::npos;
        if (takesValue) out += std::string("=") + (value ? value : "");
    }
    return out + " (no end)";
}

struct ParseCase {
    const char* label;
    // Bit mask of Options controls; 0 leaves the retries between short and long forms switched on.
    unsigned controls;
    // Holds no program name and no closing null, so the iterator needs the count.
    std::vector<const char*> args;
    std::string expected;
    std::string messages;
};

// Test names show the label rather than the bytes of the case.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.label; }

class OptionsParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(OptionsParse, ReturnsOptionsValuesAndMessages) {
    const ParseCase& c = GetParam();
    Options options("/usr/bin/prog", kSpecs);
    options.setControls(c.controls);
    std::ostringstream messages;
    options.setMessageStream(&messages);
    OptArgvIter iter(int(c.args.size()), c.args.data());
    // Parsing is what fills the message stream, so the transcript must be taken before the
    // messages are compared.
    EXPECT_EQ(transcript(iter, options), c.expected);
    EXPECT_EQ(messages.str(), c.messages);
}

// In "-ac5" the flag a leaves "c5" for the next call, where c takes the rest, 5. "--c5" matches no
// long name and is retried as short letters, while "-name" has no letter n and is retried as a
// long name; ENoGuessing stops both. Long names ignore case and accept a unique prefix: "ex" fits
// extra and exclude, "exc" only one. The "-C" case sets ENoGuessing because a retry as a long
// prefix could otherwise find count. A list keeps returning its code for plain arguments until a
// dash argument or "--".
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsParse,
    ::testing::Values(
        ParseCase{"GroupWithValueInRest", 0, {"-ac5", "file"}, "a c=5 END:file", ""},
        ParseCase{"RequiredValueFromNextArgument", 0, {"-c", "-9"}, "c=-9 END", ""},
        ParseCase{"RequiredValueMissing", 0, {"-c"}, "c= END", "prog: argument required for -c option.\n"},
        ParseCase{"LongValueForms", 0, {"--count=7", "--COUNT:8", "--cou", "9"}, "c=7 c=8 c=9 END", ""},
        ParseCase{"LongRequiredValueMissing", 0, {"--count"}, "c= END", "prog: argument required for --count option.\n"},
        ParseCase{"OptionalValueSkipsDashArgument", 0, {"-o", "-a", "-o", "f", "--output", "g"}, "o= a o=f o=g END", ""},
        ParseCase{"FlagGivenAValue", 0, {"--all=1"}, "a END", "prog: option --all does NOT take an argument.\n"},
        ParseCase{"AmbiguousPrefix", 0, {"--ex"}, "?-3:ex END", "prog: ambiguous option --ex.\n"},
        ParseCase{"UniquePrefix", 0, {"--exc", "--ext"}, "X x END", ""},
        ParseCase{"UnknownLong", 0, {"--zzz=1"}, "?-2:zzz=1 END", "prog: unknown option --zzz=1.\n"},
        ParseCase{"UnknownShort", 0, {"-az"}, "a ?-1:z END", "prog: unknown option -z.\n"},
        ParseCase{"LongNameRetriedAsShortGroup", 0, {"--c5"}, "c=5 END", ""},
        ParseCase{"ShortWordRetriedAsLongName", 0, {"-name", "t"}, "name=t END", ""},
        ParseCase{"ListTakesFollowingPlainArguments", 0, {"-l", "a", "b", "-a", "c"}, "l=a l=b a END:c", ""},
        ParseCase{"OptionalListWithoutValue", 0, {"-m", "-a"}, "m= a END", ""},
        ParseCase{"SeparatorEndsOptionsAndListOnce", 0, {"-l", "x", "--", "-a"}, "l=x END:-a", ""},
        ParseCase{"HiddenOptionStillParses", 0, {"--hidden", "-h"}, "h h END", ""},
        ParseCase{"LoneDashIsPositional", 0, {"-", "-a"}, "END:-", ""},
        ParseCase{"AnyCaseShort", Options::EAnyCase, {"-C", "3"}, "c=3 END", ""},
        ParseCase{"CaseMattersWithoutTheBit", Options::ENoGuessing, {"-C"}, "?-1:C END", "prog: unknown option -C.\n"},
        ParseCase{"QuietSuppressesMessages", Options::EQuiet, {"-z", "--zz", "-c"}, "?-1:z ?-2:zz c= END", ""},
        ParseCase{"PlusIntroducesLong", Options::EPlus, {"+all", "+count=2"}, "a c=2 END", ""},
        ParseCase{"PlusIsPlainWithoutTheBit", 0, {"+all"}, "END:+all", ""},
        ParseCase{"ShortOnlyRejectsLong", Options::EShortOnly, {"-ac1", "--all"}, "a c=1 ?-2:all END",
                  "prog: unknown option --all.\n"},
        ParseCase{"ShortOnlyDoesNotGuessLong", Options::EShortOnly, {"-name"}, "?-1:n END", "prog: unknown option -n.\n"},
        ParseCase{"LongOnlySingleDash", Options::ELongOnly, {"-all", "-count", "3", "--ext"}, "a c=3 x END", ""},
        ParseCase{"LongOnlyHasNoShortFallback", Options::ELongOnly, {"-c5"}, "?-2:c5 END", "prog: unknown option -c5.\n"},
        ParseCase{"NoGuessingLong", Options::ENoGuessing, {"--c5"}, "?-2:c5 END", "prog: unknown option --c5.\n"},
        ParseCase{"NoGuessingShort", Options::ENoGuessing, {"-name"}, "?-1:n END", "prog: unknown option -n.\n"},
        ParseCase{"PositionalsOneByOne", Options::EParsePos, {"p1", "-a", "p2", "--", "-x"},
                  "pos:p1 a pos:p2 END:-x", ""}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.label); });

TEST(OptionsSources, StringTokensWithDefaultAndOwnDelimiters) {
    // The default delimiters cover blanks, tabs and line ends, and a run of them separates only
    // once.
    OptStrTokIter words("  -a\t-c 4 \r\n file ");
    Options options("prog", kSpecs);
    EXPECT_EQ(transcript(words, options), "a c=4 END:file");
    // After a rewind the call operator returns the first token and steps on, so curr() then shows
    // the second.
    words.rewind();
    EXPECT_STREQ(words(), "-a");
    EXPECT_STREQ(words.curr(), "-c");

    // Own delimiters drop empty tokens too: "x,,y," yields x and y, then null.
    OptStrTokIter commas("x,,y,", ",");
    EXPECT_STREQ(commas(), "x");
    EXPECT_STREQ(commas(), "y");
    EXPECT_EQ(commas(), nullptr);
    commas.rewind();
    EXPECT_STREQ(commas.curr(), "x");
}

TEST(OptionsSources, StreamSkipsBlankAndCommentLines) {
    // A comment may be indented, and skipped lines don't part an option from its value: -c takes
    // the 5 found after "# more", and --output takes out.bin from the next line.
    std::istringstream input("# options\n\n   -a -c\n  # more\n\t5 --output\nout.bin\n");
    OptIstreamIter lines(input);
    Options options("prog", kSpecs);
    EXPECT_EQ(transcript(lines, options), "a c=5 o=out.bin END");
}

TEST(OptionsSources, ArgvIteratorEndsAtCountOrNullEntry) {
    // The entry after the null must stay out of reach even when the count includes it, as with the
    // count of 4 below.
    const char* argv[] = {"one", "two", nullptr, "hidden"};
    OptArgvIter counted(2, argv);
    EXPECT_STREQ(counted(), "one");
    EXPECT_EQ(counted.index(), 1);
    EXPECT_STREQ(counted(), "two");
    EXPECT_EQ(counted(), nullptr);
    // Reading at the end returns null without moving the index past the count.
    EXPECT_EQ(counted.index(), 2);
    counted.rewind();
    EXPECT_STREQ(counted.curr(), "one");
    OptArgvIter nullEnded(argv);
    nullEnded.next();
    nullEnded.next();
    EXPECT_EQ(nullEnded.curr(), nullptr);
    OptArgvIter overCounted(4, argv);  // a null entry ends the arguments too
    overCounted.next();
    overCounted.next();
    EXPECT_EQ(overCounted.curr(), nullptr);
}

// An item moves to the next line when it would pass column 79: the first line is 63 wide, and the
// list item with its blank needs 23 more, making 86. Continuation lines are indented by 12, the
// width of "usage: prog ". An option without a value name in its spec shows <value>.
TEST(OptionsUsage, ItemsWrapAfterColumn79AndHiddenSpecsAreLeftOut) {
    Options options("/bin/prog", kSpecs);
    std::ostringstream out;
    options.usage(out, "files...");
    EXPECT_EQ(out.str(),
              "usage: prog [-a|--all] [-c|--count <n>] [-o|--output [<value>]]\n"
              "            [-l|--list <item> ...] [-m|--maybe [<value>] ...] [--name <text>]\n"
              "            [-x|--extra] [-X|--exclude] files...\n");
}

TEST(OptionsUsage, ShortOnlyAndLongOnlySpecs) {
    // A letter alone makes a short-only option. A control character as the letter makes a
    // long-only one and is still the returned code, so --verbose gives 1. The hex escapes end at
    // the |; a hex digit there would be read into them.
    const char* const specs[] = {"q", "\x01|verbose", "-\x02|secret", nullptr};
    Options options("p", specs);
    std::ostringstream out;
    options.usage(out, "");
    EXPECT_EQ(out.str(), "usage: p [-q] [--verbose]\n");
    const char* argv[] = {"--verbose", "-q"};
    OptArgvIter iter(2, argv);
    const char* value = nullptr;
    EXPECT_EQ(options.nextOption(iter, value), 1);
    EXPECT_EQ(options.nextOption(iter, value), 'q');
}

// EXPECT_EXIT runs the constructor in a child process, since a bad spec exits there before any
// option is parsed. The expected text is a regular expression, hence the escaped | ? * and +
// signs.
TEST(OptionsSpecDeathTest, BadSpecsEndTheProcessWith127) {
    const char* const badFlag[] = {"a|all", "b!bad", nullptr};
    EXPECT_EXIT(Options("/x/prog", badFlag), ::testing::ExitedWithCode(127),
                "prog: bad option specifier \"b!bad\".\n\t2nd character must be in the set \"\\|\\?:\\*\\+\".");
    const char* const empty[] = {"", nullptr};
    EXPECT_EXIT(Options("prog", empty), ::testing::ExitedWithCode(127),
                "prog: empty option specifier.\n\tmust be at least 1 character long.");
}

}  // namespace

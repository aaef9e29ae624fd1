/*
 * Parses command lines in two layers: iterators hand out arguments one at a time from an array, a
 * string or a stream, and Options turns them into option characters. The caller repeats nextOption
 * with the same iterator; it sorts each argument into option, list value or positional and passes
 * options to parseShort or parseLong, each of which may try the other once. Between calls the
 * parser keeps its place in a short group, the end mark and the open list, so a fresh parse with
 * the same object needs reset() first.
 */
#include "options.h"

#include "string_utils.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iostream>

// ------------------------------------------------------------- iterators
OptIter::~OptIter() = default;

const char* OptIter::operator()() {
    const char* arg = curr();
    if (arg) next();
    return arg;
}

OptArgvIter::OptArgvIter(int argc, const char* const* argv) : m_count(argc < 0 ? 0 : argc), m_argv(argv) {}

OptArgvIter::OptArgvIter(const char* const* argv) : m_argv(argv) {
    while (argv && argv[m_count]) ++m_count;
}

// A null entry inside the counted range also reads as the end, and next() does not step past it.
const char* OptArgvIter::curr() {
    if (!m_argv || m_index >= m_count) return nullptr;
    return m_argv[m_index];
}

void OptArgvIter::next() {
    if (curr()) ++m_index;
}

const char* OptArgvIter::operator()() {
    const char* arg = curr();
    if (arg) ++m_index;
    return arg;
}

void OptArgvIter::rewind() { m_index = 0; }

const char* const OptStrTokIter::kDefaultDelimiters = " \t\n\r\v\f";

OptStrTokIter::OptStrTokIter(const char* text, const char* delimiters)
    : m_text(text ? text : ""), m_delimiters(delimiters ? delimiters : kDefaultDelimiters) {
    tokenize();
}

// Stores the set only; the existing tokens keep their old split until rewind() tokenizes the text
// again.
void OptStrTokIter::setDelimiters(const char* delimiters) {
    m_delimiters = delimiters ? delimiters : kDefaultDelimiters;
}

// Works on a fresh copy each time because terminators overwrite delimiters in it: "ab cd" becomes
// "ab", NUL, "cd" with starts 0 and 3. Runs of delimiters produce no empty tokens.
void OptStrTokIter::tokenize() {
    m_copy = m_text;
    m_tokenStarts.clear();
    m_current = 0;
    size_t pos = 0;
    while (pos < m_copy.size()) {
        pos = m_copy.find_first_not_of(m_delimiters, pos);
        if (pos == std::string::npos) break;
        size_t end = m_copy.find_first_of(m_delimiters, pos);
        m_tokenStarts.push_back(pos);
        if (end == std::string::npos) break;
        m_copy[end] = '\0';
        pos = end + 1;
    }
}

const char* OptStrTokIter::curr() {
    return m_current < m_tokenStarts.size() ? m_copy.c_str() + m_tokenStarts[m_current] : nullptr;
}

void OptStrTokIter::next() {
    if (m_current < m_tokenStarts.size()) ++m_current;
}

void OptStrTokIter::rewind() { tokenize(); }

OptIstreamIter::OptIstreamIter(std::istream& input) : m_input(input) {}

OptIstreamIter::~OptIstreamIter() { delete m_tokens; }

// Loading a line frees the words of the previous one, so a pointer from curr() lasts only until a
// later call has to load another line.
bool OptIstreamIter::fill() {
    std::string line;
    while (std::getline(m_input, line)) {
        // Blank lines and comment lines hold no words.
        const size_t first = line.find_first_not_of(OptStrTokIter::kDefaultDelimiters);
        if (first == std::string::npos || line[first] == '#') continue;
        delete m_tokens;
        m_tokens = new OptStrTokIter(line.c_str());
        // A line that starts with a NUL byte passes the blank test but gives no tokens through
        // c_str(); the loop then moves on to the next line.
        if (m_tokens->curr()) return true;
    }
    return false;
}

const char* OptIstreamIter::curr() {
    if (m_tokens) {
        if (const char* token = m_tokens->curr()) return token;
    }
    return fill() ? m_tokens->curr() : nullptr;
}

// Stepping past a line's last word does not read the next line yet, so the word just returned
// stays valid until the following curr() or next().
void OptIstreamIter::next() {
    if (curr()) m_tokens->next();
}

// --------------------------------------------------------------- Options
namespace {
const char kValueFlags[] = "|?:*+";

bool equalsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}
}  // namespace

bool Options::Spec::hasShort() const { return optChar > ' ' && std::isprint(optChar); }

Options::Options(const char* name, const char* const* specs) : m_err(&std::cerr) {
    const char* base = name ? name : "";
    if (const char* slash = std::strrchr(base, '/')) base = slash + 1;
    // Printed in every message and the usage: kept to its line.
    m_name = oneLine(base);

    // Errors are collected over the whole table, so one run reports every bad spec before the
    // process ends.
    bool bad = false;
    for (size_t i = 0; specs && specs[i]; ++i) {
        const char* text = specs[i];
        Spec spec;
        if (*text == '-') {
            spec.hidden = true;
            ++text;
        }
        if (*text == '\0') {
            err() << m_name << ": empty option specifier.\n\tmust be at least 1 character long.\n";
            bad = true;
            continue;
        }
        spec.optChar = static_cast<unsigned char>(text[0]);
        if (text[1] != '\0') {
            // strchr also matches the terminating NUL, so the one-character spec has to be ruled
            // out before this test.
            if (!std::strchr(kValueFlags, text[1])) {
                err() << m_name << ": bad option specifier \"" << specs[i] << "\".\n\t"
                      << "2nd character must be in the set \"" << kValueFlags << "\".\n";
                bad = true;
                continue;
            }
            // For "o:output file" the flag is ':', the long name "output" and the value name
            // "file". Only the first blank splits, so a value name may contain blanks itself.
            spec.flag = text[1];
            const char* rest = text + 2;
            const char* blank = std::strchr(rest, ' ');
            if (blank) {
                spec.longName.assign(rest, blank);
                spec.valueName = blank + 1;
            } else {
                spec.longName = rest;
            }
        }
        if (spec.valueName.empty()) spec.valueName = "<value>";
        m_specs.push_back(spec);
    }
    if (bad) std::exit(127);
}

Options::~Options() = default;

void Options::reset() {
    m_nextChar = nullptr;
    m_endOptionsSeen = false;
    m_listOption = -1;
}

// Scans in table order. With EAnyCase the first entry that matches in either case wins, even if a
// later one matches exactly.
int Options::findShort(unsigned char c) const {
    const bool anyCase = m_controls & EAnyCase;
    for (size_t i = 0; i < m_specs.size(); ++i) {
        const Spec& s = m_specs[i];
        if (!s.hasShort()) continue;
        if (s.optChar == c) return int(i);
        if (anyCase && std::tolower(s.optChar) == std::tolower(c)) return int(i);
    }
    return -1;
}

// Returns 1 found (matchIndex set), 0 not found, -1 ambiguous.
int Options::findLong(const std::string& name, int& matchIndex) const {
    matchIndex = -1;
    if (name.empty()) return 0;
    int prefixMatches = 0;
    for (size_t i = 0; i < m_specs.size(); ++i) {
        const std::string& longName = m_specs[i].longName;
        if (longName.empty()) continue;
        // Long names ignore case whatever the controls say. A full match wins at once, even after
        // prefix matches: with "input" and "in" in the table, "in" selects the second.
        if (equalsNoCase(longName, name)) {
            matchIndex = int(i);
            return 1;
        }
        if (startsWithNoCase(longName, name)) {
            if (prefixMatches++ == 0) matchIndex = int(i);
        }
    }
    // With "verbose" and "version" in the table, "ver" counts two prefixes and is ambiguous, while
    // "verb" counts one and is found.
    if (prefixMatches > 1) {
        matchIndex = -1;
        return -1;
    }
    return prefixMatches == 1 ? 1 : 0;
}

// A required value takes the next argument even if it starts with '-', so "-o -x" gives o the
// value "-x"; an optional one leaves such an argument to be parsed as an option. When a required
// value is missing, value stays null and the caller still receives the option character.
void Options::takeValue(OptIter& iter, const Spec& spec, const char*& value, bool quiet, bool longForm) {
    const char* next = iter.curr();
    if (spec.valueRequired()) {
        if (next) {
            value = next;
            iter.next();
            return;
        }
        if (!quiet) {
            err() << m_name << ": argument required for ";
            if (longForm)
                err() << "--" << spec.longName;
            else
                err() << "-" << static_cast<char>(spec.optChar);
            err() << " option.\n";
        }
        return;
    }
    if (next && next[0] != '-') {
        value = next;
        iter.next();
    }
}

// Handles one character at m_nextChar. A plain flag leaves the position on the rest of the group
// for the next call; an option that takes a value uses up the group.
int Options::parseShort(OptIter& iter, const char*& value, bool quiet, bool mayGuess) {
    const unsigned char c = static_cast<unsigned char>(*m_nextChar);
    const int index = findShort(c);
    if (index < 0) {
        const char* rest = m_nextChar;
        m_nextChar = nullptr;
        if (mayGuess) {
            // One dash followed by a word may still name a long option.
            std::string saved(rest);
            // The retry is quiet and may not guess back, which keeps the two parsers from calling
            // each other endlessly and leaves the error message to this method.
            const int found = parseLong(iter, saved.c_str(), "-", value, true, false);
            if (found > 0) {
                // A value split off by '=' points into the local copy and would dangle after the
                // return. For "name=5" it sits at offset 5, so "5" moves to m_groupStorage; a
                // value taken from the iterator lies outside the copy and stays as it is.
                if (value && value >= saved.c_str() && value < saved.c_str() + saved.size() + 1) {
                    m_groupStorage = saved.substr(size_t(value - saved.c_str()));
                    value = m_groupStorage.c_str();
                }
                return found;
            }
        }
        if (!quiet) err() << m_name << ": unknown option -" << oneLine(std::string(1, static_cast<char>(c))) << ".\n";
        // Kept in a member so that the returned pointer outlives this call; the next group
        // overwrites it.
        m_groupStorage = std::string(1, static_cast<char>(c));
        value = m_groupStorage.c_str();
        return EBadChar;
    }
    const Spec& spec = m_specs[size_t(index)];
    ++m_nextChar;
    if (!spec.takesValue()) {
        if (*m_nextChar == '\0') m_nextChar = nullptr;
        return spec.optChar;
    }
    if (spec.isList()) m_listOption = index;
    // In "-ofile" the rest of the group, "file", is the value; with "-o" alone the next argument
    // is considered.
    if (*m_nextChar != '\0') {
        value = m_nextChar;
    } else {
        takeValue(iter, spec, value, quiet, false);
    }
    m_nextChar = nullptr;
    return spec.optChar;
}

int Options::parseLong(OptIter& iter, const char* text, const char* prefix, const char*& value, bool quiet,
                       bool mayGuess) {
    // The first of the two separators ends the name, so later ones belong to the value:
    // "--set=a:b" gives "a:b".
    const char* separator = std::strpbrk(text, ":=");
    const std::string name = separator ? std::string(text, separator) : std::string(text);
    int index = -1;
    const int found = findLong(name, index);
    if (found <= 0) {
        // An ambiguous name is not retried, only an unknown one. If "--abc" matches no long name
        // but 'a' is a short option, that one is returned now and "bc" waits in m_nextChar for the
        // following calls.
        if (found == 0 && mayGuess && *text) {
            // Not a long name: maybe a group of short options.
            m_groupStorage = text;
            m_nextChar = m_groupStorage.c_str();
            const char* guessValue = nullptr;
            const int result = parseShort(iter, guessValue, true, false);
            if (result > 0) {
                value = guessValue;
                return result;
            }
            m_nextChar = nullptr;
        }
        if (!quiet)
            err() << m_name << ": " << (found < 0 ? "ambiguous" : "unknown") << " option " << prefix << oneLine(text)
                  << ".\n";
        value = text;
        return found < 0 ? EAmbiguous : EBadKeyword;
    }
    const Spec& spec = m_specs[size_t(index)];
    if (separator) {
        if (!spec.takesValue()) {
            if (!quiet)
                err() << m_name << ": option " << prefix << spec.longName << " does NOT take an argument.\n";
        } else {
            // For "--name=" this is an empty string, not null, so the caller can tell an empty
            // value from none.
            value = separator + 1;
        }
    } else if (spec.takesValue()) {
        takeValue(iter, spec, value, quiet, true);
    }
    if (spec.isList()) m_listOption = index;
    return spec.optChar;
}

// The order of the tests matters: a pending short group comes before any new argument, then the
// "--" mark, then plain arguments, and only then options.
int Options::nextOption(OptIter& iter, const char*& value) {
    value = nullptr;
    const bool quiet = m_controls & EQuiet;
    const bool guessing = !(m_controls & ENoGuessing);

    if (m_nextChar && *m_nextChar) return parseShort(iter, value, quiet, guessing && !(m_controls & EShortOnly));
    m_nextChar = nullptr;

    const char* arg = iter.curr();
    if (!arg) return EEndOptions;

    // The mark is consumed and reported as the end once. On later calls everything left counts as
    // plain, including a second "--" and words that start with '-'.
    if (!m_endOptionsSeen && std::strcmp(arg, "--") == 0) {
        iter.next();
        m_endOptionsSeen = true;
        m_listOption = -1;
        return EEndOptions;
    }

    const bool plusLong = (m_controls & EPlus) && arg[0] == '+' && arg[1] != '\0';
    // A lone "-" or "+" is a plain argument.
    const bool isOption = !m_endOptionsSeen && ((arg[0] == '-' && arg[1] != '\0') || plusLong);
    if (!isOption) {
        // A value list continues through the following plain arguments.
        if (m_listOption >= 0 && !m_endOptionsSeen) {
            // For a list option i, "-i a b -x" returns i with "a", then i again with "b"; "-x"
            // closes the list.
            value = arg;
            iter.next();
            return m_specs[size_t(m_listOption)].optChar;
        }
        if (m_controls & EParsePos) {
            value = arg;
            iter.next();
            return EPositional;
        }
        // The argument is not consumed, so the caller can read the positionals from the same
        // iterator, starting here.
        return EEndOptions;
    }
    m_listOption = -1;
    iter.next();

    const bool doubleDash = arg[0] == '-' && arg[1] == '-';
    if (plusLong) return parseLong(iter, arg + 1, "+", value, quiet, guessing && !(m_controls & ELongOnly));
    if (m_controls & EShortOnly) {
        if (doubleDash) {
            if (!quiet) err() << m_name << ": unknown option " << oneLine(arg) << ".\n";
            value = arg + 2;
            return EBadKeyword;
        }
        // The group is copied because arg belongs to the iterator, and looking for a value there
        // may load a new line and free the old words.
        m_groupStorage = arg + 1;
        m_nextChar = m_groupStorage.c_str();
        return parseShort(iter, value, quiet, false);
    }
    if (doubleDash) return parseLong(iter, arg + 2, "--", value, quiet, guessing && !(m_controls & ELongOnly));
    if (m_controls & ELongOnly) return parseLong(iter, arg + 1, "-", value, quiet, false);
    m_groupStorage = arg + 1;
    m_nextChar = m_groupStorage.c_str();
    return parseShort(iter, value, quiet, guessing);
}

// Wraps between items, never inside one; an item too long for a line still goes out whole. The 7
// is the length of "usage: ", and continuation lines are indented by the name plus 8 to sit under
// the first item.
void Options::usage(std::ostream& os, const char* positionals) const {
    os << "usage: " << m_name;
    size_t column = 7 + m_name.size();
    bool first = true;
    auto put = [&](const std::string& item) {
        const size_t limit = first ? 78 : 79;
        if (column + 1 + item.size() > limit) {
            os << '\n' << std::string(m_name.size() + 8, ' ');
            column = m_name.size() + 8;
        } else {
            os << ' ';
            ++column;
        }
        os << item;
        column += item.size();
        first = false;
    };
    for (const Spec& s : m_specs) {
        // An entry with neither a printable character nor a long name cannot be typed, so it is
        // not listed.
        if (s.hidden || (!s.hasShort() && s.longName.empty())) continue;
        std::string item = "[";
        if (s.hasShort()) item += std::string("-") + static_cast<char>(s.optChar);
        if (s.hasShort() && !s.longName.empty()) item += "|";
        if (!s.longName.empty()) item += "--" + s.longName;
        if (s.takesValue()) {
            item += s.valueRequired() ? " " + s.valueName : " [" + s.valueName + "]";
            if (s.isList()) item += " ...";
        }
        item += "]";
        put(item);
    }
    if (positionals && *positionals) put(positionals);
    os << '\n';
}

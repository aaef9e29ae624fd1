// A small command-line option parser: short options ("-v", grouped "-abc"),
// long options ("--version", unique prefixes, "--name=value"), optional and
// required values, value lists, and argument sources from an argv array, a
// string or an input stream.
//
// Option specs are strings: character 0 is the option character (blank or
// unprintable: no short form; the character is still returned for the long
// form, so unprintable characters make good codes for long-only options),
// character 1 the value flag ("|" or none: no value, "?" optional, ":"
// required, "*" optional list, "+" required list), then the long name up to a
// blank and after it the value name for the usage text. A leading "-" hides
// the option from the usage text.
#ifndef KVN_IMG_OPTIONS_H
#define KVN_IMG_OPTIONS_H

#include <istream>
#include <ostream>
#include <string>
#include <vector>

// Abstract argument source.
class OptIter {
public:
    virtual ~OptIter();
    // Current argument, or null at the end.
    virtual const char* curr() = 0;
    // Moves past the current argument.
    virtual void next() = 0;
    // Current argument, then advance.
    virtual const char* operator()();
};

class OptIterRwd : public OptIter {
public:
    virtual void rewind() = 0;
};

class OptArgvIter : public OptIterRwd {
public:
    OptArgvIter(int argc, const char* const* argv);
    // Until a null entry.
    explicit OptArgvIter(const char* const* argv);
    const char* curr() override;
    void next() override;
    const char* operator()() override;
    void rewind() override;
    int index() const { return m_index; }

private:
    int m_index = 0;
    int m_count = 0;
    const char* const* m_argv;
};

class OptStrTokIter : public OptIterRwd {
public:
    static const char* const kDefaultDelimiters;  // " \t\n\r\v\f"
    explicit OptStrTokIter(const char* text, const char* delimiters = nullptr);
    const char* curr() override;
    void next() override;
    void rewind() override;
    const char* delimiters() const { return m_delimiters.c_str(); }
    void setDelimiters(const char* delimiters);

private:
    void tokenize();
    std::string m_text;
    std::string m_delimiters;
    std::string m_copy;                 // tokens are NUL-terminated inside it
    std::vector<size_t> m_tokenStarts;  // offsets into m_copy
    size_t m_current = 0;
};

class OptIstreamIter : public OptIter {
public:
    explicit OptIstreamIter(std::istream& input);
    ~OptIstreamIter() override;
    const char* curr() override;
    void next() override;

private:
    bool fill();  // loads the next line holding words; false at the end
    std::istream& m_input;
    OptStrTokIter* m_tokens = nullptr;
};

class Options {
public:
    enum EControl : unsigned {
        EAnyCase = 0x01,     // short option characters match regardless of case
        EQuiet = 0x02,       // no messages
        EPlus = 0x04,        // "+" also introduces a long option
        EShortOnly = 0x08,   // short options only
        ELongOnly = 0x10,    // long options only; a single "-" introduces a long name
        ENoGuessing = 0x20,  // no retrying a short option as a long one or the reverse
        EParsePos = 0x40,    // positional arguments are returned one by one
    };
    enum EResult : int {
        EEndOptions = 0,
        EBadChar = -1,
        EBadKeyword = -2,
        EAmbiguous = -3,
        EPositional = -4,
    };

    // name: the program's argv[0] (only the text after the last "/" is
    // kept). specs: ended by a null entry; must outlive the object. Bad specs
    // print a message and end the process with status 127.
    Options(const char* name, const char* const* specs);
    virtual ~Options();

    unsigned controls() const { return m_controls; }
    void setControls(unsigned controls) { m_controls = controls; }
    const char* name() const { return m_name.c_str(); }
    // Where parser messages go (the error stream by default).
    void setMessageStream(std::ostream* stream) { m_err = stream; }
    // Forget the position inside a short option group, the end-of-options
    // mark and the list option.
    void reset();

    // The option character of the next option, or an EResult. value receives
    // the option's value (null when there is none) or the offending text.
    int nextOption(OptIter& iter, const char*& value);

    void usage(std::ostream& os, const char* positionals) const;

private:
    struct Spec {
        unsigned char optChar = 0;
        char flag = '|';
        std::string longName;
        std::string valueName;
        bool hidden = false;
        bool hasShort() const;
        bool takesValue() const { return flag == ':' || flag == '?' || flag == '*' || flag == '+'; }
        bool valueRequired() const { return flag == ':' || flag == '+'; }
        bool isList() const { return flag == '*' || flag == '+'; }
    };

    int parseShort(OptIter& iter, const char*& value, bool quiet, bool mayGuess);
    int parseLong(OptIter& iter, const char* text, const char* prefix, const char*& value, bool quiet,
                  bool mayGuess);
    int findLong(const std::string& name, int& matchIndex) const;
    int findShort(unsigned char c) const;
    void takeValue(OptIter& iter, const Spec& spec, const char*& value, bool quiet, bool longForm);
    std::ostream& err() const { return *m_err; }

    std::string m_name;
    std::vector<Spec> m_specs;
    unsigned m_controls = 0;
    const char* m_nextChar = nullptr;  // position inside a group of short options
    std::string m_groupStorage;        // owns the group text when it came from a transient source
    bool m_endOptionsSeen = false;
    int m_listOption = -1;  // index of the last matched list option, -1 none
    std::ostream* m_err;
};

#endif  // KVN_IMG_OPTIONS_H

#pragma once

// The repeated warnings of one read: the first kMaxWarnings are passed on,
// the rest only counted and summed up in one line by finish(), so a file of
// millions of bad lines or entries cannot flood a log.

#include <QString>

#include <functional>

class WarningCap
{
public:
    static constexpr int kMaxWarnings = 100;

    using Sink = std::function<void(const QString &text)>;
    // The line that counts the warnings left out.
    using Summary = std::function<QString(qint64 leftOut)>;

    WarningCap(Sink sink, Summary summary) : sink(std::move(sink)), summary(std::move(summary)) {}
    void add(const QString &text);
    // Passes on the summary when warnings were left out; then counts afresh.
    void finish();

private:
    Sink sink;
    Summary summary;
    qint64 count = 0;
};

// The editor message reader: the input is cut into pieces (at its first
// byte's value) as standard output arrives in reads, and every complete line
// is parsed.
#include "editormessageline.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::quietLogs();
    if (size == 0)
        return 0;
    const size_t piece = size_t(data[0]) + 1;
    EditorMessageLine::Reader reader;
    for (size_t from = 1; from < size; from += piece) {
        const size_t length = size - from < piece ? size - from : piece;
        reader.feedMessages(QByteArray(reinterpret_cast<const char *>(data + from), int(length)));
    }
    EditorMessageLine::Message message;
    EditorMessageLine::parse(reader.finish(), &message);
    return 0;
}

/*
 * Reads and writes whole files for commands, turning each failure into finished error text.
 * readFileOfSize() builds on readWholeFile(), with the wanted size as its limit.
 */
#include "CommandFiles.h"

#include "files/FileWriter.h"
#include "text/ShownText.h"

namespace pitvault::app {

// With a limit of 100, 101 bytes are asked for: getting 100 passes, getting 101 fails. The limit
// must stay below the largest std::size_t, or the sum wraps to 0.
Result<files::Bytes> readWholeFile(const files::FileSystem& fs, const std::string& path, std::size_t maxBytes,
                                   const std::string& tooLargeText) {
    // One byte more tells a larger file from one that is just right.
    Result<files::Bytes> read = fs.readUpTo(path, maxBytes + 1);
    if (!read) {
        return fail("Could not read " + text::shownText(path) + ": " + read.error() + ".");
    }
    if (read->size() > maxBytes) {
        return fail(tooLargeText);
    }
    return read;
}

Result<files::Bytes> readFileOfSize(const files::FileSystem& fs, const std::string& path, std::size_t size,
                                    const WrongSizeText& wrongSizeText) {
    // wrongSizeText runs here on every call, even when the file proves right.
    Result<files::Bytes> read = readWholeFile(fs, path, size, wrongSizeText(std::nullopt));
    if (read && read->size() != size) {
        return fail(wrongSizeText(read->size()));
    }
    return read;
}

Result<void> writeWholeFile(files::FileSystem& fs, const std::string& path, const files::Bytes& bytes) {
    const files::WriteOutcome outcome = files::saveWholeFile(fs, path, bytes);
    if (!outcome) {
        return fail(files::writeFailureText(path, outcome.error()));
    }
    return {};
}

}  // namespace pitvault::app

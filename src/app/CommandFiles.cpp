#include "CommandFiles.h"

#include "files/FileWriter.h"

namespace pitvault::app {

std::optional<files::Bytes> readExactFile(const files::FileSystem& fs, Prompts& prompts, const std::string& path,
                                          std::size_t size, const std::string& what) {
    files::ReadResult read = fs.readUpTo(path, size + 1);
    if (!read.ok) {
        reportError(prompts, "Could not read " + path + ": " + read.reason + ".");
        return std::nullopt;
    }
    if (read.bytes.size() != size) {
        const std::string held =
            read.bytes.size() > size ? "more than that" : std::to_string(read.bytes.size()) + " bytes";
        reportError(prompts, path + " is not " + what + ": it must hold exactly " + std::to_string(size) +
                                 " bytes, and it holds " + held + ". Nothing was imported.");
        return std::nullopt;
    }
    return std::move(read.bytes);
}

std::optional<std::string> writeWholeFile(files::FileSystem& fs, const std::string& path, const files::Bytes& bytes) {
    const files::WriteOutcome outcome = files::saveWholeFile(fs, path, bytes);
    if (outcome.ok) {
        return std::nullopt;
    }
    return files::writeFailureText(path, outcome);
}

}  // namespace pitvault::app

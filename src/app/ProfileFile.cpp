/*
 * Reads profiles up to a bound and judges wholeness by length alone, not content.
 */
#include "ProfileFile.h"

#include "core/ProfileLayout.h"

namespace pitvault::app {

Result<files::Bytes> readProfileFile(const files::FileSystem& fs, const std::string& path) {
    return fs.readUpTo(path, core::profile::kSize + 1);
}

bool isWholeProfile(const Result<files::Bytes>& read) {
    // A failed read counts as not whole.
    return read && read->size() == core::profile::kSize;
}

}  // namespace pitvault::app

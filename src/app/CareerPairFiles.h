#pragma once

#include <string>

#include "files/FilePairCommit.h"
#include "files/FileSystem.h"
#include "result/Result.h"

namespace pitvault::app {

// The two files a Career slot travels in, `X.u2cc` and its part inventory `X.u2ci`, which a Career import takes for
// one car: they are replaced as one pair of files (files::FilePairCommit), the slot file first, the inventory
// second, so that a replacement cut short (the program killed, the power gone) never leaves a slot file beside an
// inventory that wasn't written with it. What such a replacement leaves is told by side files whose names say what
// they hold: `X.u2ci.pitvault-old`, the inventory the new one replaces, and `X.u2cc.pitvault-new`, the new slot file
// waiting whole for its place. This names the pair's files and tells the user what was done to them.
class CareerPairFiles {
public:
    // The pair of the slot file at `slotPath`; its side files lie beside the files the names lead to. A write that
    // failed says `nothingWritten` of what it was for, "Nothing was exported." unless the writer says otherwise.
    CareerPairFiles(files::FileSystem& fs, std::string slotPath, std::string nothingWritten = "Nothing was exported.");

    // Completes or undoes a replacement of the pair that was cut short. The text that says what was done (empty
    // when nothing was left over), or why it could not be done, which says what the files now hold.
    Result<std::string> recover();
    // Replaces the pair with `record` and `inventory`, or writes it new, once recover() left nothing over. Fails
    // with the error box's text, which says what the files now hold; on success, a note for the user (empty: none).
    Result<std::string> replace(const files::Bytes& record, const files::Bytes& inventory);
    // As replace, but a pair written new: a file that holds either name, or takes it meanwhile, is never replaced
    // and fails the write, which leaves no file of the pair behind.
    Result<std::string> create(const files::Bytes& record, const files::Bytes& inventory);

private:
    Result<std::string> commit(const files::Bytes& record, const files::Bytes& inventory, files::ExistingFile existing);
    // The error box's text for a replacement that failed, and what taking its steps back did.
    std::string notWrittenText(const files::FilePairCommit::NotWritten& notWritten) const;
    // What taking back a failed replacement did, told as lines that follow the failure's own.
    std::string undoneText(const files::FilePairCommit::NotWritten& notWritten) const;
    // The side files still there, and what the next recovery makes of them; empty when none is.
    std::string leftOverText(const files::FilePairCommit::Undo& undo) const;

    std::string m_slotPath;
    std::string m_inventoryPath;
    // On a line of its own after a failed write's text.
    std::string m_nothingWritten;
    files::FilePairCommit m_pair;
};

}  // namespace pitvault::app

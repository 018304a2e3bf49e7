#pragma once

#include <optional>
#include <string>

#include "ImportCheck.h"
#include "SlotTarget.h"
#include "core/SlotRecord.h"
#include "files/FileSystem.h"
#include "files/FileWriter.h"

namespace pitvault::app {

// A slot file's car as Import slot takes it into a slot, every check passed.
struct SlotFileImport {
    // The file's record with the slot's place written into it.
    core::SlotRecord record;
    // A Career import's part inventory, from the file beside the slot file; none when there is no such file, and the
    // slot keeps its own.
    std::optional<files::Bytes> inventory;
};

// What the library commands take from the slot commands: Import slot whole, or in its steps, so that several files
// are checked before the first of them goes in and all of them are one edit; and Export slot's writing of the files.
class SlotFileSteps {
public:
    // Import slot with the file already chosen.
    virtual void importSlotFileAt(const SlotTarget& target, const std::string& path) = 0;
    // Import slot's reading and checks of the slot file at `path` for `target`, nothing changed yet: a Career pair
    // whose export was cut short put in order first (told in a box), the record and a Career slot's part inventory
    // read whole and of their sizes, and the Career garage left with what the game needs there.
    virtual ImportCheck<SlotFileImport> checkSlotFileImport(const SlotTarget& target, const std::string& path) = 0;
    // A checked car put into `target`, no edit recorded: the caller records one edit for all it puts in.
    virtual void putSlotFileImport(const SlotTarget& target, const SlotFileImport& import) = 0;
    // What Import slot keeps of a car taken in from `path`: its build in the preset history, the file's folder for
    // the next chooser.
    virtual void rememberSlotFileImport(const SlotFileImport& import, const std::string& path) = 0;
    // Export slot's files of `target` written under `path`: the slot file, and for Career its part inventory file
    // beside it. ExistingFile::Keep writes them new: a file that holds either name, or takes it meanwhile, is never
    // written over and fails the write. The status message's ending, or the error box's text.
    virtual Result<std::string> writeSlotFiles(const SlotTarget& target, const std::string& path,
                                               files::ExistingFile existing) = 0;

protected:
    ~SlotFileSteps() = default;
};

}  // namespace pitvault::app

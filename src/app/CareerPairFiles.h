#pragma once

#include <string>

#include "files/FileSystem.h"
#include "result/Result.h"

namespace pitvault::app {

// The two files a Career slot travels in, `X.u2cc` and its part inventory `X.u2ci`, which a Career import takes for
// one car: they are replaced as a pair, so that a replacement cut short (the program killed, the power gone) never
// leaves a slot file beside an inventory that wasn't written with it. What such a replacement leaves is told by side
// files whose names say what they hold: `X.u2ci.pitvault-old`, the inventory the new one replaces, and
// `X.u2cc.pitvault-new`, the new slot file waiting whole for its place. The old inventory steps aside first and the
// new slot file waits before the new inventory takes its name, so `X.u2ci` standing under its name beside one of
// them means the new pair is whole and the replacement is completed; its lack means the new inventory never took
// its place, and the replacement is undone.
class CareerPairFiles {
public:
    // The pair of the slot file at `slotPath`; its side files lie beside the files the names lead to.
    CareerPairFiles(files::FileSystem& fs, std::string slotPath);

    // Completes or undoes a replacement of the pair that was cut short. The text that says what was done (empty
    // when nothing was left over), or why it could not be done, which says what the files now hold.
    Result<std::string> recover();
    // Replaces the pair with `record` and `inventory`, or writes it new, once recover() left nothing over. Fails
    // with the error box's text, which says what the files now hold; on success, a note for the user (empty: none).
    Result<std::string> replace(const files::Bytes& record, const files::Bytes& inventory);

private:
    // The files of the pair as the names lead to them, and the names of the side files beside them.
    struct Places {
        std::string slotFile;
        std::string inventory;
        std::string newSlotFile;
        std::string oldInventory;
    };
    // What undo() took back, told as lines that follow the failure's own.
    struct Undone {
        std::string text;
        // The inventory file is what it was before the replacement: its old content is back, or it had none.
        bool inventoryAsBefore = false;
    };

    static Places placesOf(std::string slotFile, std::string inventory);
    // The file a name leads to: a link's target, or the name itself.
    std::string fileAt(const std::string& path) const;
    // Takes back the steps of a replacement that failed part-way, in the order that keeps each moment one recover()
    // undoes: the new inventory leaves its name first, then the waiting slot file goes, then the old inventory
    // comes back.
    Undone undo(const Places& places, bool newInventoryPlaced, bool newSlotFileWaits, bool oldAside);
    // The side files still there, and what the next recovery makes of them; empty when none is.
    std::string leftOver(const Places& places) const;

    files::FileSystem& m_fs;
    std::string m_slotPath;
    std::string m_inventoryPath;
};

}  // namespace pitvault::app

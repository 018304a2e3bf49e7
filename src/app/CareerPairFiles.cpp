#include "CareerPairFiles.h"

#include <string_view>
#include <utility>
#include <vector>

#include "core/SlotFiles.h"
#include "files/FileWriter.h"
#include "text/ShownText.h"

namespace pitvault::app {

namespace {

// Fixed names, not the writer's random ones: the next export or import of the pair must find them, and a player
// must not take them for leftovers that can be deleted.
constexpr std::string_view kOldInventorySuffix = ".pitvault-old";
constexpr std::string_view kNewSlotFileSuffix = ".pitvault-new";

const std::string kNothingExported = "\nNothing was exported.";

}  // namespace

CareerPairFiles::CareerPairFiles(files::FileSystem& fs, std::string slotPath)
    : m_fs(fs), m_slotPath(std::move(slotPath)), m_inventoryPath(core::partInventoryPath(m_slotPath)) {}

CareerPairFiles::Places CareerPairFiles::placesOf(std::string slotFile, std::string inventory) {
    std::string newSlotFile = slotFile + std::string(kNewSlotFileSuffix);
    std::string oldInventory = inventory + std::string(kOldInventorySuffix);
    return {.slotFile = std::move(slotFile),
            .inventory = std::move(inventory),
            .newSlotFile = std::move(newSlotFile),
            .oldInventory = std::move(oldInventory)};
}

std::string CareerPairFiles::fileAt(const std::string& path) const {
    if (const Result<files::FileStatus> status = m_fs.status(path);
        status && status->link && status->kind != files::FileKind::Missing) {
        if (Result<std::string> target = m_fs.linkTarget(path)) {
            return std::move(target).value();
        }
    }
    return path;
}

Result<std::string> CareerPairFiles::recover() {
    const Places places = placesOf(fileAt(m_slotPath), fileAt(m_inventoryPath));
    const bool oldInventory = m_fs.exists(places.oldInventory);
    const bool newSlotFile = m_fs.exists(places.newSlotFile);
    if (!oldInventory && !newSlotFile) {
        return std::string();
    }
    const std::string cutShort = "An export to " + text::shownText(m_slotPath) + " had been cut short";
    if (m_fs.exists(places.inventory)) {
        if (newSlotFile) {
            if (const files::IoStatus placed = m_fs.rename(places.newSlotFile, places.slotFile); !placed) {
                return fail(cutShort + ", and it could not be completed: " + text::shownText(places.newSlotFile) +
                            " could not take the place of " + text::shownText(m_slotPath) + " (" +
                            placed.error().reason + ").\nThe files were not changed.");
            }
        }
        const std::string completed = cutShort + "; it was completed, so " + text::shownText(m_slotPath) + " and " +
                                      text::shownText(m_inventoryPath) + " are the pair it wrote";
        if (oldInventory) {
            if (const files::IoStatus removed = m_fs.remove(places.oldInventory); !removed) {
                return fail(completed + ", but " + text::shownText(places.oldInventory) +
                            ", the part inventory file they replaced, could not be removed (" + removed.error().reason +
                            "): delete it.");
            }
        }
        return completed + ".";
    }
    if (newSlotFile) {
        if (const files::IoStatus removed = m_fs.remove(places.newSlotFile); !removed) {
            return fail(cutShort + ", and it could not be undone: " + text::shownText(places.newSlotFile) +
                        " could not be removed (" + removed.error().reason + ").\nThe files were not changed.");
        }
    }
    if (oldInventory) {
        if (const files::IoStatus back = m_fs.renameNoReplace(places.oldInventory, places.inventory); !back) {
            return fail(cutShort + ", and it could not be undone: " + text::shownText(places.oldInventory) +
                        " could not be put back as " + text::shownText(m_inventoryPath) + " (" + back.error().reason +
                        ").\n" + text::shownText(places.oldInventory) + " is the part inventory file of " +
                        text::shownText(m_slotPath) + ": rename it back to " + text::shownText(m_inventoryPath) + ".");
        }
    }
    return cutShort + "; it was undone, so the files are as they were before it.";
}

Result<std::string> CareerPairFiles::replace(const files::Bytes& record, const files::Bytes& inventory) {
    files::PreparedFile inventoryFile = files::prepareWholeFile(m_fs, m_inventoryPath, inventory);
    if (!inventoryFile) {
        return fail(files::writeFailureText(m_inventoryPath, inventoryFile.error()) + kNothingExported);
    }
    files::PreparedFile slotFile = files::prepareWholeFile(m_fs, m_slotPath, record);
    if (!slotFile) {
        return fail(files::writeFailureText(m_slotPath, slotFile.error()) + kNothingExported);
    }
    const Places places = placesOf(slotFile->target(), inventoryFile->target());
    const bool slotFileExisted = m_fs.exists(places.slotFile);
    bool oldAside = false;
    if (const Result<files::FileStatus> status = m_fs.status(places.inventory);
        status && status->kind == files::FileKind::Regular) {
        if (const files::IoStatus aside = m_fs.renameNoReplace(places.inventory, places.oldInventory); !aside) {
            return fail("Could not write " + text::shownText(m_inventoryPath) +
                        ": the file there could not be moved aside (" + aside.error().reason +
                        ").\nThe file was not changed." + kNothingExported);
        }
        oldAside = true;
    }
    if (const files::WriteOutcome waits = slotFile->commitAs(places.newSlotFile); !waits) {
        return fail(files::writeFailureText(m_slotPath, waits.error()) + undo(places, false, false, oldAside).text +
                    kNothingExported);
    }
    if (const files::WriteOutcome moved = inventoryFile->commit(); !moved) {
        const Undone undone = undo(places, false, true, oldAside);
        // Its old content may be elsewhere now: the inventory is then no longer "not changed".
        const std::string failed = undone.inventoryAsBefore ? files::writeFailureText(m_inventoryPath, moved.error())
                                                            : "Could not write " + text::shownText(m_inventoryPath) +
                                                                  ": " + moved.error().reason + ".";
        return fail(failed + undone.text + kNothingExported);
    }
    if (const files::IoStatus placed = m_fs.rename(places.newSlotFile, places.slotFile); !placed) {
        const files::WriteFailure failure{
            .reason = placed.error().reason,
            .left = slotFileExisted ? files::WriteFailure::Left::Unchanged : files::WriteFailure::Left::NotCreated};
        return fail(files::writeFailureText(m_slotPath, failure) + undo(places, true, true, oldAside).text);
    }
    if (oldAside) {
        if (const files::IoStatus removed = m_fs.remove(places.oldInventory); !removed) {
            return "The slot file " + text::shownText(m_slotPath) + " and its part inventory file " +
                   text::shownText(m_inventoryPath) + " were written, but the old " + text::shownText(m_inventoryPath) +
                   ", moved aside as " + text::shownText(places.oldInventory) + ", could not be removed (" +
                   removed.error().reason + "): delete it.";
        }
    }
    return std::string();
}

CareerPairFiles::Undone CareerPairFiles::undo(const Places& places, bool newInventoryPlaced, bool newSlotFileWaits,
                                              bool oldAside) {
    std::string trouble;
    bool inventoryRemoved = false;
    if (newInventoryPlaced) {
        if (const files::IoStatus removed = m_fs.remove(places.inventory); removed) {
            inventoryRemoved = true;
        } else {
            trouble = "\nThe part inventory file " + text::shownText(m_inventoryPath) +
                      " now holds this car's parts and could not be removed (" + removed.error().reason + ").";
        }
    }
    if (trouble.empty() && newSlotFileWaits) {
        if (const files::IoStatus removed = m_fs.remove(places.newSlotFile); !removed) {
            trouble = "\n" + text::shownText(places.newSlotFile) +
                      ", the slot file written with it, could not be removed (" + removed.error().reason + ").";
        }
    }
    bool inventoryBack = false;
    if (trouble.empty() && oldAside) {
        // Its name is free again: the new inventory left it, or never took it.
        if (const files::IoStatus back = m_fs.renameNoReplace(places.oldInventory, places.inventory); back) {
            inventoryBack = true;
        } else {
            trouble = "\nThe old " + text::shownText(m_inventoryPath) + " could not be put back under its name (" +
                      back.error().reason + "): it is now " + text::shownText(places.oldInventory) + ".";
        }
    }
    Undone undone{.text = {}, .inventoryAsBefore = oldAside ? inventoryBack : !newInventoryPlaced || inventoryRemoved};
    if (inventoryRemoved) {
        undone.text = inventoryBack ? "\nThe part inventory file " + text::shownText(m_inventoryPath) +
                                          " holds its old content again."
                                    : "\nThe part inventory file " + text::shownText(m_inventoryPath) +
                                          " had already been written for this car, and was removed again.";
    }
    if (!trouble.empty()) {
        undone.text += trouble + leftOver(places);
    }
    return undone;
}

std::string CareerPairFiles::leftOver(const Places& places) const {
    std::vector<std::string> left;
    for (const std::string* side : {&places.oldInventory, &places.newSlotFile}) {
        if (m_fs.exists(*side)) {
            left.push_back(*side);
        }
    }
    if (left.empty()) {
        return {};
    }
    const bool completes = m_fs.exists(places.inventory);
    return "\n" + text::shownText(left.front()) +
           (left.size() > 1 ? " and " + text::shownText(left.back()) + " are" : std::string(" is")) +
           " kept, and the next export to " + text::shownText(m_slotPath) + ", or a Career import of it, " +
           (completes ? "completes" : "undoes") + " this export.";
}

}  // namespace pitvault::app

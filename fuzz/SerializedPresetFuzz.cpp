// Changing the XNAME in a serialized preset: a refused file or name writes nothing; a written file is
// the opened one with every occurrence of the current XNAME replaced by the new one upper-cased, scanning from the
// start without overlap, and its size field grown by 200 when the name grew.
#include "FuzzSupport.h"

namespace {

using namespace pitvault;

// The rewrite as the format has it, spelled out independently of the program's own.
files::Bytes expectedRewrite(const files::Bytes& file, const std::string& current, const std::string& next) {
    files::Bytes result;
    std::size_t at = 0;
    while (at < file.size()) {
        if (file.size() - at >= current.size() &&
            std::equal(current.begin(), current.end(), file.begin() + static_cast<std::ptrdiff_t>(at))) {
            result.insert(result.end(), next.begin(), next.end());
            at += current.size();
        } else {
            result.push_back(file[at++]);
        }
    }
    if (next.size() > current.size()) {
        const int grown = static_cast<std::int16_t>(file[28] | (file[29] << 8)) + 200;
        result[28] = static_cast<std::uint8_t>(grown & 0xFF);
        result[29] = static_cast<std::uint8_t>((grown >> 8) & 0xFF);
    }
    return result;
}

}  // namespace

// Input: the new XNAME's length (0..32), its characters, then the serialized preset.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const files::Bytes nameBytes = input.bytes(input.byte() % 33);
    const std::string newXname(nameBytes.begin(), nameBytes.end());
    const files::Bytes file = input.rest();

    test::AppHarness h;
    h.fs.put("/s/preset.bin", file);
    const fuzz::AppSnapshot before = fuzz::snapshot(h);
    h.prompts.fileChoices = {"/s/preset.bin", "/s/renamed.bin"};
    h.prompts.serializedXnames.push_back(newXname);
    h.app.run(app::Command::ChangeSerializedXname);

    if (!h.fs.has("/s/renamed.bin")) {
        PITVAULT_FUZZ_CHECK(fuzz::snapshot(h) == before);
        return 0;
    }
    PITVAULT_FUZZ_CHECK(h.prompts.serializedOpenings.size() == 1);
    const std::string current = h.prompts.serializedOpenings[0].first;
    PITVAULT_FUZZ_CHECK(!current.empty() && file.size() >= 30 && std::equal(file.begin(), file.begin() + 3, "gMp"));
    const std::string base = current + "_BASE";
    PITVAULT_FUZZ_CHECK(std::search(file.begin() + 3, file.end(), base.begin(), base.end()) != file.end());
    // The game's names are upper case: the new XNAME goes in with its ASCII letters raised.
    std::string written = newXname;
    for (char& c : written) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    PITVAULT_FUZZ_CHECK(h.fs.contents("/s/renamed.bin") == expectedRewrite(file, current, written));
    PITVAULT_FUZZ_CHECK(h.fs.contents("/s/preset.bin") == file);
    // The next rewrite offers the new XNAME again.
    h.prompts.fileChoices = {"/s/preset.bin"};
    h.app.run(app::Command::ChangeSerializedXname);
    PITVAULT_FUZZ_CHECK(h.prompts.serializedOpenings.size() == 2 && h.prompts.serializedOpenings[1].second == newXname);
    return 0;
}

#include "PresetDigest.h"

#include <array>
#include <openssl/evp.h>
#include <stdexcept>

namespace pitvault::presets {

std::string presetDigest(std::span<const std::uint8_t> presetData) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(presetData.data(), presetData.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available in this OpenSSL build");
    }
    constexpr char kHexDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        text.push_back(kHexDigits[digest[i] >> 4]);
        text.push_back(kHexDigits[digest[i] & 0x0F]);
    }
    return text;
}

}  // namespace pitvault::presets

// The save-file reader on arbitrary input. The first byte chooses the form: odd, the input is the file
// itself (header checks, authentication); even, the rest is the plaintext of the entries, sealed here as
// a writer would (one key-derivation round, so the entry reader is reached at fuzzing speed).
#include <openssl/evp.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/SaveFile.h"

namespace {

const std::string kPassword = "fuzz-password";
std::filesystem::path gPath;

using Bytes = std::vector<unsigned char>;

void put32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; i++) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// magic, version, rounds, salt (16), nonce (12), AES-256-GCM body and tag (16).
Bytes seal(const uint8_t* plain, size_t size) {
    Bytes out = {'I', 'D', 'L', 'S', 1};
    put32(out, 1);
    const unsigned char salt[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const unsigned char nonce[12] = {0};
    out.insert(out.end(), salt, salt + 16);
    out.insert(out.end(), nonce, nonce + 12);
    const size_t header = out.size();
    unsigned char key[32];
    PKCS5_PBKDF2_HMAC(kPassword.data(), static_cast<int>(kPassword.size()), salt, 16, 1, EVP_sha256(), 32,
                      key);
    out.resize(header + size + 16);
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    int len = 0;
    EVP_EncryptInit_ex(c, EVP_aes_256_gcm(), nullptr, key, nonce);
    EVP_EncryptUpdate(c, nullptr, &len, out.data(), static_cast<int>(header));
    if (size) EVP_EncryptUpdate(c, out.data() + header, &len, plain, static_cast<int>(size));
    EVP_EncryptFinal_ex(c, out.data() + header + size, &len);
    EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_GET_TAG, 16, out.data() + header + size);
    EVP_CIPHER_CTX_free(c);
    return out;
}

void removeFile() {
    std::error_code ec;
    std::filesystem::remove(gPath, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::init();
    platform::SaveFile::setNewKeyRounds(1);  // a failed open prepares a fresh key
    // In memory where it can be: one file is written per input.
    std::filesystem::path folder =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    gPath = folder / ("fuzz-save-" + std::to_string(getpid()) + ".dat");
    std::atexit(removeFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Bytes file;
    if (data[0] & 1) {
        file.assign(data + 1, data + size);
        // A damaged header may ask for up to ten million rounds: bounded, but too slow to fuzz.
        if (file.size() >= 9) file[5] = 1, file[6] = file[7] = file[8] = 0;
    } else {
        file = seal(data + 1, size - 1);
    }
    {
        std::ofstream out(gPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    platform::SaveFile save;
    if (save.open(gPath, kPassword)) {
        for (auto& entry : save.entries()) platform::saveValueTypeName(entry.second);
        if (!save.entries().empty()) save.set("k", std::string("v"));
        save.image();
    }
    return 0;
}

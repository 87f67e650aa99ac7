// Key derivation: the published PBKDF2-HMAC-SHA256 vectors and OpenSSL's own derivation.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Crypto.h"

namespace {

// Checks a PBKDF2-HMAC-SHA256 derivation against fixed keys, against PKCS5_PBKDF2_HMAC for sizes
// around the block limits, and for the calls it must refuse. Keys are made by derive, which also
// expects success, and compared as hex text so that a mismatch is readable. The refusal test calls
// the function directly, because derive would record the expected refusal as a failure.
std::string hex(const std::vector<uint8_t>& bytes) {
    static const char* const kDigits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

// The size of out tells the function how many key bytes are wanted. The salt goes in as pointer
// and length, so a zero byte inside it does not end it.
std::vector<uint8_t> derive(const std::string& password, const std::string& salt, uint32_t rounds, size_t size) {
    std::vector<uint8_t> out(size);
    EXPECT_TRUE(platform::crypto::pbkdf2HmacSha256(
        password, {reinterpret_cast<const uint8_t*>(salt.data()), salt.size()}, rounds, out));
    return out;
}

TEST(Pbkdf2Test, GivesThePublishedKeys) {
    struct Case {
        std::string password, salt;
        uint32_t rounds;
        size_t size;
        std::string key;
    };
    // The last case gives its lengths, 9 and 5, because a string built from the bare literal would
    // end at the embedded zero. The 40 byte key needs one whole 32 byte SHA-256 block and 8 bytes
    // of a second.
    const Case cases[] = {
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
        {"Password", "NaCl", 80000, 64,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
        {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "89b69d0516f829893c696226650a8687"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password + " / " + std::to_string(c.rounds));
        EXPECT_EQ(hex(derive(c.password, c.salt, c.rounds, c.size)), c.key);
    }
}

TEST(Pbkdf2Test, AgreesWithOpenSslForLongPasswordsAndOddSizes) {
    // HMAC-SHA256 works on 64 byte key blocks and hashes a longer key first, so 63, 64 and 65
    // bytes lie on both sides of that change.
    const std::string passwords[] = {"", "k", std::string(63, 'p'), std::string(64, 'p'), std::string(65, 'p'),
                                     std::string(300, 'q')};
    const std::string salt = "0123456789abcdef";
    for (const std::string& password : passwords) {
        // Against the 32 byte digest: 1 and 31 cut the first block short, 33 takes one byte of a
        // second, and 96 fills three.
        for (const size_t size : {1u, 31u, 32u, 33u, 96u}) {
            SCOPED_TRACE(std::to_string(password.size()) + " byte password, " + std::to_string(size) + " byte key");
            std::vector<uint8_t> expected(size);
            ASSERT_EQ(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                                        reinterpret_cast<const unsigned char*>(salt.data()),
                                        static_cast<int>(salt.size()), 1000, EVP_sha256(), static_cast<int>(size),
                                        expected.data()),
                      1);
            EXPECT_EQ(hex(derive(password, salt, 1000, size)), hex(expected));
        }
    }
}

TEST(Pbkdf2Test, RefusesNoRoundsAndNoRoom) {
    std::vector<uint8_t> out(32);
    // The buffer has room here, so the zero rounds are what is refused; the next call has a valid
    // round count but an empty output.
    EXPECT_FALSE(platform::crypto::pbkdf2HmacSha256("p", {}, 0, out));
    EXPECT_FALSE(platform::crypto::pbkdf2HmacSha256("p", {}, 1, {}));
}

}  // namespace

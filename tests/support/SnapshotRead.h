// Reading back an enciphered progress snapshot as the game server does.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The plain JSON text of an "sfggm" value, deciphered with the snapshot key (a test failure when it
// does not decipher).
std::string readBack(const std::string& snapshot);
// DES-ECB with PKCS #7 padding, straight through OpenSSL, as the game server reads the snapshot.
std::string desDecrypt(const std::vector<unsigned char>& cipher, const std::string& key);
// The bytes of a Base64 text (a test failure when it is not Base64).
std::vector<unsigned char> base64Decode(const std::string& text);

}  // namespace testing_support

#pragma once

#include <string>
#include <string_view>

#include "profile/save/Rijndael256.h"

// Enciphers a short text with a pass phrase; used only to keep the device id out of the
// preferences file in plain form. The stored form is Base64 of salt (32 bytes), IV (32 bytes)
// and the CBC cipher text, with the key drawn from the pass phrase by PBKDF2-HMAC-SHA1.
// Salt and IV are new on every call, so the same text never enciphers the same way twice.
class StringCipher {
public:
    static constexpr int kKeySizeBits = 256;  // of the key and of the cipher block
    static constexpr int kDerivationIterations = 1000;

    // Empty, with a logged error, only when the system's random source fails.
    static std::string Encrypt(std::string_view plainText, std::string_view passPhrase);
    // False, with the reason, when the text is not Base64, is too short, does not decipher
    // with this pass phrase, or deciphers to something that is not UTF-8.
    static bool Decrypt(std::string_view cipherText, std::string_view passPhrase, std::string& plainText,
                        std::string& error);

    // False when the system's cryptographic random source fails.
    static bool Generate256BitsOfRandomEntropy(Rijndael256::Block& out);

    // Encrypt with a given salt and IV, so that a stored form can be checked byte for byte.
    static std::string EncryptWith(std::string_view plainText, std::string_view passPhrase,
                                   const Rijndael256::Block& salt, const Rijndael256::Block& iv);
};

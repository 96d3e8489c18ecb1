#pragma once

#include <openssl/x509.h>
#include <span>
#include <string>

namespace causoir {

// The bytes in lowercase hexadecimal, two digits per byte.
std::string enHexadecimal(std::span<const unsigned char> octets);

// SHA-256 of the certificate's DER encoding in lowercase hexadecimal (64 characters);
// empty when the certificate cannot be encoded.
std::string empreinteCertificat(X509* certificat);

} // namespace causoir

/*
 * Makes, saves and reloads a self-signed certificate and its private key, both held as PEM text.
 * chargerOuCreer ties the steps together: it reuses the saved pair when it can, and otherwise
 * calls creer and then enregistrer. OpenSSL objects exist only while a function works on them,
 * owned by smart pointers, and callers receive plain strings.
 */
#include "Identite.hpp"

#include "link/Empreinte.hpp"

#include <fstream>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <sstream>
#include <stdexcept>

namespace causoir::essai {

namespace {

// Taking the release function as a template argument means no function pointer is stored in each
// smart pointer. It must return void, which BIO_free_all does and BIO_free does not.
template <class T, void (*liberer)(T*)> struct Liberateur {
    void operator()(T* p) const { liberer(p); }
};
using Cle = std::unique_ptr<EVP_PKEY, Liberateur<EVP_PKEY, EVP_PKEY_free>>;
using Certificat = std::unique_ptr<X509, Liberateur<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Liberateur<BIO, BIO_free_all>>;

// 315,360,000 seconds, which fits a 32-bit long. Leap days are not counted, so validity ends two
// or three days short of ten calendar years.
constexpr long dixAns = 10L * 365 * 24 * 3600;
constexpr const char* nomCertificat = "certificat.pem";
constexpr const char* nomCle = "cle.pem";

// BIO_get_mem_data exposes the BIO's own buffer, which is not null-terminated, so the text is
// copied by length while the BIO is still alive.
std::string contenu(BIO* bio) {
    char* donnees = nullptr;
    const long taille = BIO_get_mem_data(bio, &donnees);
    return {donnees, static_cast<std::size_t>(taille)};
}

std::string lireFichier(const std::filesystem::path& chemin) {
    std::ifstream fichier(chemin, std::ios::binary);
    std::ostringstream tout;
    tout << fichier.rdbuf();
    return tout.str();
}

// Gives a null pointer when the text holds no readable PEM certificate; callers test for that.
Certificat lireCertificat(const std::string& pem) {
    Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    return Certificat(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
}

} // namespace

Identite Identite::creer() {
    Cle cle(EVP_EC_gen("P-256"));
    Certificat certificat(X509_new());
    if (!cle || !certificat)
        throw std::runtime_error("cannot create a key");

    unsigned char serie[16];
    RAND_bytes(serie, sizeof serie);
    // Clearing the top bit, so that 0xF3 becomes 0x73, keeps the serial's DER integer within 16
    // bytes, with no extra leading zero byte.
    serie[0] &= 0x7F;
    BIGNUM* nombre = BN_bin2bn(serie, sizeof serie, nullptr);
    BN_to_ASN1_INTEGER(nombre, X509_get_serialNumber(certificat.get()));
    BN_free(nombre);

    // The version field counts from zero, so 2 means X.509 v3.
    X509_set_version(certificat.get(), 2);
    X509_gmtime_adj(X509_getm_notBefore(certificat.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificat.get()), dixAns);
    X509_set_pubkey(certificat.get(), cle.get());
    X509_NAME* nom = X509_get_subject_name(certificat.get());
    X509_NAME_add_entry_by_txt(nom, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("causoir-serveur"), -1, -1,
                               0);
    // Using the subject as issuer, and signing with the certificate's own key, is what makes it
    // self-signed.
    X509_set_issuer_name(certificat.get(), nom);
    // Signing comes last because the signature covers the fields set above; changing one
    // afterwards would invalidate it.
    if (X509_sign(certificat.get(), cle.get(), EVP_sha256()) == 0)
        throw std::runtime_error("cannot sign the certificate");

    Bio pemCertificat(BIO_new(BIO_s_mem()));
    Bio pemCle(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(pemCertificat.get(), certificat.get());
    PEM_write_bio_PrivateKey(pemCle.get(), cle.get(), nullptr, nullptr, 0, nullptr, nullptr);
    return {contenu(pemCertificat.get()), contenu(pemCle.get())};
}

Identite Identite::chargerOuCreer(const std::filesystem::path& repertoire) {
    const auto certificat = repertoire / nomCertificat;
    const auto cle = repertoire / nomCle;
    // If either file is missing or the certificate does not parse, a new pair replaces both files.
    // The fingerprint then changes, and clients that pinned the old one no longer recognise the
    // server.
    if (std::filesystem::exists(certificat) && std::filesystem::exists(cle)) {
        Identite lue{lireFichier(certificat), lireFichier(cle)};
        if (lireCertificat(lue.certificatPem))
            return lue;
    }
    Identite neuve = creer();
    neuve.enregistrer(repertoire);
    return neuve;
}

void Identite::enregistrer(const std::filesystem::path& repertoire) const {
    std::filesystem::create_directories(repertoire);
    std::ofstream(repertoire / nomCertificat, std::ios::binary) << certificatPem;
    const auto cle = repertoire / nomCle;
    std::ofstream(cle, std::ios::binary) << clePem;
    std::filesystem::permissions(cle, std::filesystem::perms::owner_read |
                                          std::filesystem::perms::owner_write);
}

// Parses the PEM again on each call, and gives an empty string when that fails.
std::string Identite::empreinte() const {
    auto certificat = lireCertificat(certificatPem);
    return certificat ? empreinteCertificat(certificat.get()) : std::string{};
}

} // namespace causoir::essai

/*
 * Builds a two-step certificate chain in memory: a self-signed CA, then a server certificate
 * signed with the CA's key. The order is fixed, since the server certificate takes its issuer name
 * and key identifier from the finished CA. A failure leaves a text in error_, which Valid() reads.
 * Only the CA certificate is written to disk, and the destructor removes that file.
 */
#include "support/TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

namespace zbtest {
namespace {

// The context lets OpenSSL work out "hash" and "keyid" from the two certificates. X509_add_ext
// stores a copy, so the extension is freed here either way.
bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!extension) return false;
    const bool added = X509_add_ext(cert, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// A null issuer makes a self-signed CA, and issuerKey must then be the certificate's own key. The
// caller owns the result.
X509* MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial) {
    X509* cert = X509_new();
    if (!cert) return nullptr;
    // The field holds the version less one: 2 means X.509 v3, which extensions need.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // A minute back, so a clock a little behind the signer's still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : cert;
    bool ok = true;
    if (!issuer) {
        ok = ok && AddExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        ok = ok && AddExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        // Hashes the public key set above; the server certificate's "keyid" copies this value.
        ok = ok && AddExtension(cert, signer, NID_subject_key_identifier, "hash");
    } else {
        ok = ok && AddExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        ok = ok && AddExtension(cert, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        ok = ok && AddExtension(cert, signer, NID_ext_key_usage, "serverAuth");
        ok = ok && AddExtension(cert, signer, NID_authority_key_identifier, "keyid");
    }
    // The signature covers every field, so signing comes last.
    if (!ok || X509_sign(cert, issuerKey, EVP_sha256()) <= 0) {
        X509_free(cert);
        return nullptr;
    }
    return cert;
}

}  // namespace

TestCertificate::TestCertificate() {
    static std::atomic<int> made{0};
    caKey_ = EVP_EC_gen("P-256");
    serverKey_ = EVP_EC_gen("P-256");
    if (!caKey_ || !serverKey_) {
        error_ = "could not make the test keys";
        return;
    }
    // The first instance gets n = 1: serials 1001 and 2001, file test-ca-1.pem.
    const int n = ++made;
    caCert_ = MakeCertificate(caKey_, "zb test CA", nullptr, caKey_, 1000 + n);
    serverCert_ = caCert_ ? MakeCertificate(serverKey_, "127.0.0.1", caCert_, caKey_, 2000 + n) : nullptr;
    if (!caCert_ || !serverCert_) {
        error_ = "could not make the test certificates";
        return;
    }
    caFile_ = (std::filesystem::path(testing::TempDir()) / ("test-ca-" + std::to_string(n) + ".pem")).string();
    FILE* file = std::fopen(caFile_.c_str(), "wb");
    if (!file || PEM_write_X509(file, caCert_) != 1) error_ = "could not write " + caFile_;
    if (file) std::fclose(file);
}

TestCertificate::~TestCertificate() {
    X509_free(serverCert_);
    X509_free(caCert_);
    EVP_PKEY_free(serverKey_);
    EVP_PKEY_free(caKey_);
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    if (!caFile_.empty()) std::filesystem::remove(caFile_, ec);
}

}  // namespace zbtest

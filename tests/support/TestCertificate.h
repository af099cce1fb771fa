#pragma once

#include <openssl/types.h>

#include <string>

namespace zbtest {

// A throw-away certificate authority and a server certificate it signed for 127.0.0.1 and
// localhost, made with OpenSSL when the test runs (nothing committed). The CA's PEM is written
// to a scratch file for the client's CA bundle.
class TestCertificate {
public:
    TestCertificate();
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    bool Valid() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    X509* ServerCertificate() const { return serverCert_; }
    EVP_PKEY* ServerKey() const { return serverKey_; }
    const std::string& CaFile() const { return caFile_; }

private:
    EVP_PKEY* caKey_ = nullptr;
    X509* caCert_ = nullptr;
    EVP_PKEY* serverKey_ = nullptr;
    X509* serverCert_ = nullptr;
    std::string caFile_;
    std::string error_;
};

}  // namespace zbtest

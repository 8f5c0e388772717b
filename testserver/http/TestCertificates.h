#pragma once
// Throwaway certificate authorities for HTTPS tests: a fresh authority and a
// server certificate it signs for 127.0.0.1 and localhost, written to a folder
// the caller owns (a temporary one). Nothing here is ever committed.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace testserver {

class CertificateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CertificateFiles {
    std::filesystem::path authorityCert;  // PEM, what a client adds to its trusted set
    std::filesystem::path serverCert;     // PEM, signed by the authority
    std::filesystem::path serverKey;      // PEM private key of the server, mode 0600
};

// Writes "<prefix>-ca.pem", "<prefix>-server.pem" and "<prefix>-server.key" into
// `folder` (created if missing). Each call makes new keys, so two calls give two
// authorities that do not trust each other.
CertificateFiles MakeTestCertificates(const std::filesystem::path& folder, const std::string& prefix);

}  // namespace testserver

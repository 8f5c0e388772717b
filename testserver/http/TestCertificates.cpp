#include "testserver/http/TestCertificates.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace testserver {
namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
struct FileClose {
    void operator()(FILE* f) const { std::fclose(f); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;
using FilePtr = std::unique_ptr<FILE, FileClose>;

[[noreturn]] void Fail(const std::string& what) {
    char buf[256] = {};
    ERR_error_string_n(ERR_get_error(), buf, sizeof buf);
    throw CertificateError(what + ": " + buf);
}

KeyPtr MakeKey() {
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key)
        Fail("key generation failed");
    return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        Fail(std::string("bad certificate extension ") + value);
    const int ok = X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
    if (!ok)
        Fail("cannot add certificate extension");
}

CertPtr MakeCert(EVP_PKEY* subjectKey, const std::string& commonName) {
    CertPtr cert(X509_new());
    if (!cert)
        Fail("X509_new failed");
    X509_set_version(cert.get(), 2);

    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1)
        Fail("no random serial");
    serial[0] &= 0x7F;  // keep the serial positive
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    ASN1_INTEGER* sn = X509_get_serialNumber(cert.get());
    BN_to_ASN1_INTEGER(bn, sn);
    BN_free(bn);

    // An hour of slack on both sides keeps small clock differences harmless.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 2 * 24 * 3600);
    X509_set_pubkey(cert.get(), subjectKey);

    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("vclient tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    return cert;
}

void WritePem(const std::filesystem::path& path, X509* cert) {
    FilePtr f(std::fopen(path.c_str(), "wb"));
    if (!f || PEM_write_X509(f.get(), cert) != 1)
        Fail("cannot write " + path.string());
}

void WriteKey(const std::filesystem::path& path, EVP_PKEY* key) {
    FilePtr f(std::fopen(path.c_str(), "wb"));
    if (!f)
        Fail("cannot write " + path.string());
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace);
    if (PEM_write_PrivateKey(f.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        Fail("cannot write " + path.string());
}

}  // namespace

CertificateFiles MakeTestCertificates(const std::filesystem::path& folder, const std::string& prefix) {
    std::filesystem::create_directories(folder);

    KeyPtr caKey = MakeKey();
    CertPtr ca = MakeCert(caKey.get(), prefix + " test authority");
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    if (X509_sign(ca.get(), caKey.get(), EVP_sha256()) == 0)
        Fail("cannot sign the authority");

    KeyPtr serverKey = MakeKey();
    CertPtr server = MakeCert(serverKey.get(), "127.0.0.1");
    X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
    AddExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    AddExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(server.get(), ca.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    AddExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
    if (X509_sign(server.get(), caKey.get(), EVP_sha256()) == 0)
        Fail("cannot sign the server certificate");

    CertificateFiles files{folder / (prefix + "-ca.pem"), folder / (prefix + "-server.pem"),
                           folder / (prefix + "-server.key")};
    WritePem(files.authorityCert, ca.get());
    WritePem(files.serverCert, server.get());
    WriteKey(files.serverKey, serverKey.get());
    return files;
}

}  // namespace testserver

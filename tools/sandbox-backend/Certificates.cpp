#include "Certificates.h"

#include <QDir>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

Key newKey() {
    Key key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    if (!key)
        throw std::runtime_error("cannot make a key");
    return key;
}

void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        throw std::runtime_error("cannot make a certificate extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

Certificate makeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool authority) {
    Certificate certificate(X509_new(), &X509_free);
    X509_set_version(certificate.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7F;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
    BN_free(number);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 60L * 60 * 24 * 825);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("VexilVPN sandbox"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : certificate.get();
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(signer));
    if (authority) {
        addExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(certificate.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(certificate.get(), signer, NID_key_usage, "critical,digitalSignature");
        addExtension(certificate.get(), signer, NID_ext_key_usage, "serverAuth");
        addExtension(certificate.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,IP:::1,DNS:localhost");
    }
    addExtension(certificate.get(), signer, NID_subject_key_identifier, "hash");
    if (!X509_sign(certificate.get(), issuerKey ? issuerKey : key, EVP_sha256()))
        throw std::runtime_error("cannot sign a certificate");
    return certificate;
}

void writePem(const QString& path, const std::function<int(FILE*)>& write, bool secret) {
    // A key is owner-only from its first byte: created with that mode, never widened afterwards.
    const QByteArray name = QFile::encodeName(path);
#ifdef _WIN32
    Q_UNUSED(secret);
    FILE* file = std::fopen(name.constData(), "w");
#else
    ::unlink(name.constData());
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, secret ? 0600 : 0644);
    FILE* file = descriptor >= 0 ? ::fdopen(descriptor, "w") : nullptr;
    if (!file && descriptor >= 0)
        ::close(descriptor);
#endif
    const bool written = file && write(file);
    if (file && std::fclose(file) != 0)
        throw std::runtime_error("cannot write " + path.toStdString());
    if (!written)
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace

namespace {

// A server certificate for loopback and its key, signed by a CA made for it.
void makeServerFiles(const QString& certificateFile, const QString& keyFile, const QString& caFile,
                     const char* caName) {
    const Key caKey = newKey();
    const Certificate ca = makeCertificate(caKey.get(), caName, nullptr, nullptr, true);
    const Key serverKey = newKey();
    const Certificate server = makeCertificate(serverKey.get(), "localhost", ca.get(), caKey.get(), false);
    writePem(
        keyFile,
        [&](FILE* f) { return PEM_write_PrivateKey(f, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr); }, true);
    writePem(
        certificateFile, [&](FILE* f) { return PEM_write_X509(f, server.get()); }, false);
    if (!caFile.isEmpty())
        writePem(
            caFile, [&](FILE* f) { return PEM_write_X509(f, ca.get()); }, false);
}

} // namespace

SandboxCertificates ensureCertificates(const QString& dataDir) {
    const QDir dir(dataDir);
    SandboxCertificates files{
        dir.filePath(QStringLiteral("sandbox-ca.pem")), dir.filePath(QStringLiteral("server-cert.pem")),
        dir.filePath(QStringLiteral("server-key.pem")), dir.filePath(QStringLiteral("untrusted-cert.pem")),
        dir.filePath(QStringLiteral("untrusted-key.pem"))};
    if (!QFile::exists(files.caFile) || !QFile::exists(files.certificateFile) || !QFile::exists(files.keyFile))
        makeServerFiles(files.certificateFile, files.keyFile, files.caFile, "VexilVPN sandbox CA");
    // The stranger CA's own certificate is not kept: nothing can be told to trust it.
    if (!QFile::exists(files.untrustedCertificateFile) || !QFile::exists(files.untrustedKeyFile))
        makeServerFiles(files.untrustedCertificateFile, files.untrustedKeyFile, {}, "VexilVPN stranger CA");
    return files;
}

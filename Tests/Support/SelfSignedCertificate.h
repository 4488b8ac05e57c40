#pragma once

#include <QByteArray>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace glimmets::testsupport {

// A fresh self-signed certificate for 127.0.0.1 and localhost (P-256 key, valid for a day), made in the
// process so that no key is kept in the tree. Empty texts when OpenSSL fails.
struct SelfSignedCertificate {
    QByteArray certificatePem;
    QByteArray privateKeyPem;

    static SelfSignedCertificate make() {
        SelfSignedCertificate result;
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
        std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
        if (!key || !certificate) return result;
        // Version numbers are zero-based, so 2 means X.509 v3, the version that carries extensions
        // such as the alternative names.
        X509_set_version(certificate.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
        // Starting validity a minute back keeps a check made right away from seeing the
        // certificate as not yet valid.
        X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 86'400);
        X509_set_pubkey(certificate.get(), key.get());
        X509_NAME* name = X509_get_subject_name(certificate.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Copying the subject as issuer makes the certificate self-issued, which is what lets it
        // be signed with its own key.
        X509_set_issuer_name(certificate.get(), name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
        // If the extension cannot be built, the certificate is still signed, just without
        // alternative names.
        if (X509_EXTENSION* alternatives =
                X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost")) {
            X509_add_ext(certificate.get(), alternatives, -1);
            X509_EXTENSION_free(alternatives);
        }
        if (X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0) return result;
        result.certificatePem = pem([&](BIO* bio) { return PEM_write_bio_X509(bio, certificate.get()); });
        result.privateKeyPem = pem([&](BIO* bio) {
            // The key is written unencrypted, with no cipher and no password.
            return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        });
        return result;
    }

private:
    template <class Write>
    static QByteArray pem(Write write) {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
        if (!bio || write(bio.get()) != 1) return {};
        char* data = nullptr;
        // The returned pointer points into the BIO's own memory, so the QByteArray copies it
        // before the BIO is freed.
        const long size = BIO_get_mem_data(bio.get(), &data);
        return QByteArray(data, size);
    }
};

}  // namespace glimmets::testsupport

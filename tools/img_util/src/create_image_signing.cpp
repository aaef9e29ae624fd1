// Signing side of create_image: the SRK table and its hash, the FW blob
// record and the signature block with the image signature.
#include "create_image.h"

#include "string_utils.h"

#include <cstdio>
#include <cstring>

namespace {

// A signature can only be made when the certificate's private key loads;
// saying so up front names the file instead of a bare signing failure.
bool signingKeyLoads(const std::string &certPath)
{
    const std::string keyPath = private_key_path_from_cert(certPath);
    if (keyPath.empty()) {
        std::printf("No private key path follows from the certificate %s\n", oneLine(certPath).c_str());
        return false;
    }
    // The key is loaded here only as a test and is not kept. Its path is also handed to the pass
    // phrase callback as the user argument.
    if (!load_private_key(keyPath, key_pass_callback, const_cast<char *>(keyPath.c_str()))) {
        std::printf("Cannot load the private key %s (missing file or wrong pass phrase in key_pass.txt)\n",
                    oneLine(keyPath).c_str());
        return false;
    }
    return true;
}

}  // namespace

bool CreateImage::buildSrkTable()
{
    // ECDSA pairs with SHA-256; any other signature type in the header gets SM3. The same id is
    // used to build the table and to hash it.
    const int digestId = m_header.signature_type == BootImage::kSignatureEcdsa ? DIGEST_ID_SHA256 : DIGEST_ID_SM3;
    SrkTable table;
    if (srk_table_build(&table, m_desc.rootKeyPaths, digestId) != CRYPTO_SUCCESS) {
        std::printf("\nFailed to build the SRK table\n");
        return false;
    }
    CryptoBuffer bytes;
    size_t hashLength = 0;
    // Members are filled only from a table that copies and hashes cleanly; a hash of any length
    // other than 32 bytes fails the build.
    if (srk_table_copy(&table, bytes) != CRYPTO_SUCCESS ||
        srk_table_hash(&table, digestId, m_srkHash, hashLength) != CRYPTO_SUCCESS || hashLength != 32) {
        std::printf("Failed to compute the SRK hash\n");
        return false;
    }
    m_srkHash.resize(hashLength);
    m_srkTable.assign(bytes.begin(), bytes.end());
    return true;
}

// Has to run before buildSignatureBlock, which reserves room according to the size of m_fwBlob.
// Without a blob in the descriptor the record is left as it is and the step succeeds.
bool CreateImage::buildFwBlob()
{
    if (!m_desc.hasFwBlob) {
        return true;
    }
    const FwBlobInfo &blob = m_desc.fwBlob;
    // For these two indexes no record is created: 0xFF bytes of the full record size hold its
    // place, so the layout comes out as for a real one.
    if (blob.kekIndex == 1 || blob.kekIndex == 2) {
        m_fwBlob.assign(BootImage::fwBlobRecordSize(blob.kekLength), 0xFF);
        return true;
    }
    if (create_fw_blob(m_crypto.get(), blob.algorithm, blob.kekIndex, m_fwBlob, blob.blobKek, blob.kekLength,
                       blob.iv, blob.blobKey, blob.dek) != CRYPTO_SUCCESS) {
        std::printf("Failed to create the FW Blob\n");
        return false;
    }
    return true;
}

// Works in a fixed order: certificate, layout, block contents, header fields, firmware offsets,
// then the signature over all of that. The SRK table, the FW blob, the firmware entries and
// sig_block_offset must be ready beforehand.
bool CreateImage::buildSignatureBlock()
{
    // The digest is read back from the finished table, so the signatures and the signature type
    // set below agree with it.
    const int digestId = srk_table_digest_id(m_srkTable.data(), m_srkTable.size());
    if (digestId == DIGEST_ID_INVALID) {
        std::printf("Invalid hash algorithm while defined in the SRK table");
        return false;
    }
    // The at() call throws when srk_index is not below the number of root keys.
    const std::string &rootCert = m_desc.rootKeyPaths.at(m_header.srk_index);

    // With a signing key the root key signs its certificate record and the
    // signing key signs the image; without one the root key signs the image.
    std::string signer = rootCert;
    CryptoBuffer certRecord;
    CryptoBuffer certSignature;
    if (!m_desc.signingKeyPath.empty()) {
        if (!signingKeyLoads(rootCert)) {
            return false;
        }
        // The size passed is that of the root key's signature, because the root key signs this
        // record.
        if (create_certificate_record(m_desc.signingKeyPath, certRecord, digestId,
                                      signature_size_for_cert(rootCert)) != CRYPTO_SUCCESS) {
            std::printf("\nFailed to build the certificate record of %s\n", oneLine(m_desc.signingKeyPath).c_str());
            return false;
        }
        if (create_signature_record(certRecord.data(), certRecord.size(), "certificate-", rootCert, digestId,
                                    certSignature) != CRYPTO_SUCCESS) {
            std::printf("\nFailed to sign the certificate record with %s\n", oneLine(rootCert).c_str());
            return false;
        }
        signer = m_desc.signingKeyPath;
    }
    if (!signingKeyLoads(signer)) {
        return false;
    }

    // The length is needed before the signature exists, since the layout reserves its slot.
    const size_t imageSigLength = signature_size_for_cert(signer);
    const bool blobAtFixedOffset = m_desc.hasFwBlob && m_desc.fwBlob.atFixedOffset;
    const BootImage::SignatureBlockLayout layout = BootImage::computeSignatureBlockLayout(
        m_srkTable.size(), imageSigLength, certRecord.size() + certSignature.size(), m_fwBlob.size(),
        blobAtFixedOffset);
    // The header's length field has 16 bits. With sig_block_offset 0x1000, a block of 0xEFFF bytes
    // still fits, while 0xF000 gives 0x10000 and is refused.
    if (m_header.sig_block_offset + layout.length > 0xFFFF) {
        std::printf("The head area exceeds 64 KB\n");
        return false;
    }

    m_signatureBlock.assign(layout.length, 0);
    BootImage::serialize(BootImage::signatureBlockHeader(layout), m_signatureBlock.data());
    std::memcpy(m_signatureBlock.data() + layout.srkTableOffset, m_srkTable.data(), m_srkTable.size());
    if (layout.certOffset != 0) {
        std::memcpy(m_signatureBlock.data() + layout.certOffset, certRecord.data(), certRecord.size());
        std::memcpy(m_signatureBlock.data() + layout.certOffset + certRecord.size(), certSignature.data(),
                    certSignature.size());
    }
    // A blob at a fixed offset stays out of the block; writeBootImageFile places it ahead of the
    // header.
    if (!blobAtFixedOffset && !m_fwBlob.empty()) {
        std::memcpy(m_signatureBlock.data() + layout.fwBlobOffset, m_fwBlob.data(), m_fwBlob.size());
    }

    // The length, type and firmware offsets lie in the signed range, so they must be final before
    // serializeHead is called; changing one later would invalidate the signature.
    m_header.length = static_cast<uint16_t>(m_header.sig_block_offset + layout.length);
    m_header.signature_type = digestId == DIGEST_ID_SM3 ? BootImage::kSignatureSm2 : BootImage::kSignatureEcdsa;
    if (!assignFirmwareOffsets()) {
        return false;
    }

    const std::vector<uint8_t> head = serializeHead();
    // Signed are the bytes from the header up to the image signature's own slot: offsets 0x400 and
    // 0x200 would give 0x600 bytes.
    const size_t signedLength = m_header.sig_block_offset + layout.imageSigOffset;
    CryptoBuffer imageSignature;
    // A signature of another size than reserved would not fill its slot exactly, or would run past
    // it.
    if (create_signature_record(head.data(), signedLength, "fw_container-", signer, digestId, imageSignature) !=
            CRYPTO_SUCCESS ||
        imageSignature.size() != imageSigLength) {
        std::printf("\nFailed to sign the image with %s\n", oneLine(signer).c_str());
        return false;
    }
    std::memcpy(m_signatureBlock.data() + layout.imageSigOffset, imageSignature.data(), imageSignature.size());
    return true;
}

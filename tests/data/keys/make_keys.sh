#!/usr/bin/env bash
# Regenerates the signing fixtures of the image builder tests with the openssl
# command-line program. Certificates go to crts/, their keys to keys/ under
# the same name with "key" in place of "crt", which is how the builder finds a
# certificate's private key. keys/key_pass.txt holds the pass phrase of the
# encrypted keys (enc_*, der_*); the other keys are stored in clear.
# These are throw-away test keys: never use them for real images.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
rm -rf crts keys
mkdir -p crts keys
pass='kvn-test-pass'
printf '%s\r\n' "$pass" > keys/key_pass.txt
days=36500

# $1 name, $2 curve, $3 extra genpkey options
genkey() {
  openssl genpkey -algorithm EC -pkeyopt "ec_paramgen_curve:$2" -pkeyopt ec_param_enc:named_curve $3 -out "keys/$1_key.pem"
}

# Self-signed CA certificate: $1 name, $2 digest
ca_cert() {
  openssl req -x509 -new -key "keys/$1_key.pem" -passin "pass:$pass" "-$2" -subj "/CN=$1" -days $days \
    -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign \
    -out "crts/$1_crt.pem"
}

# User certificate signed by a CA: $1 name, $2 digest, $3 CA name
usr_cert() {
  openssl req -new -key "keys/$1_key.pem" "-$2" -subj "/CN=$1" -out "$1.csr"
  printf 'basicConstraints=critical,CA:FALSE\nkeyUsage=critical,digitalSignature\n' > "$1.ext"
  openssl x509 -req -in "$1.csr" -CA "crts/$3_crt.pem" -CAkey "keys/$3_key.pem" "-$2" -days $days \
    -set_serial 0x$(openssl rand -hex 8) -extfile "$1.ext" -out "crts/$1_crt.pem"
  rm -f "$1.csr" "$1.ext"
}

for i in 1 2 3 4; do
  genkey "srk${i}_p256_ca" prime256v1 ""
  ca_cert "srk${i}_p256_ca" sha256
  genkey "srk${i}_sm2_ca" SM2 ""
  ca_cert "srk${i}_sm2_ca" sm3
done
genkey srk1_p384_ca secp384r1 ""
ca_cert srk1_p384_ca sha384
genkey srk1_p521_ca secp521r1 ""
ca_cert srk1_p521_ca sha512
genkey img_p256_usr prime256v1 ""
usr_cert img_p256_usr sha256 srk1_p256_ca
genkey img_sm2_usr SM2 ""
usr_cert img_sm2_usr sm3 srk1_sm2_ca
genkey k256_ca secp256k1 ""
ca_cert k256_ca sha256

# An encrypted PEM key.
genkey enc_p256_ca prime256v1 "-aes-256-cbc -pass pass:$pass"
ca_cert enc_p256_ca sha256

# A DER certificate with an encrypted PKCS#8 DER key.
genkey der_p384_ca secp384r1 ""
ca_cert der_p384_ca sha384
openssl x509 -in crts/der_p384_ca_crt.pem -outform DER -out crts/der_p384_ca_crt.der
openssl pkcs8 -topk8 -in keys/der_p384_ca_key.pem -outform DER -v2 aes-256-cbc -passout "pass:$pass" \
  -out keys/der_p384_ca_key.der
rm -f crts/der_p384_ca_crt.pem keys/der_p384_ca_key.pem

# An RSA certificate, which has no place in an SRK table.
openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out keys/rsa_ca_key.pem
ca_cert rsa_ca sha256

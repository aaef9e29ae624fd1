#pragma once
// All crypto helpers of the image builder in one include.

#include "crypto_ccm.h"
#include "crypto_cipher.h"
#include "crypto_digest.h"
#include "crypto_files.h"
#include "crypto_keys.h"
#include "crypto_records.h"
#include "crypto_sign.h"
#include "crypto_temp_dir.h"
#include "crypto_types.h"

// Build constants of AppConfigInfo. kvn_core is shared by every build, so each
// program compiles this file itself with its own values (kvn_set_build_mode in
// common/CMakeLists.txt).
#include "appconfiginfo.h"

#ifndef KVN_DEVELOP_MODE
#error "KVN_DEVELOP_MODE must be set by kvn_set_build_mode()"
#endif
#ifndef KVN_OTP_ONLY
#define KVN_OTP_ONLY 0
#endif

bool AppConfigInfo::isDevelopMode()
{
    return KVN_DEVELOP_MODE != 0;
}

bool AppConfigInfo::isOTPOnly()
{
    return KVN_OTP_ONLY != 0;
}

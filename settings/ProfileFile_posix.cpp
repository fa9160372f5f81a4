// The native build has no system profile functions: the portable reader/writer stands in.
#include "PortableProfile.h"

const ProfileApi& SystemProfileApi() {
    return PortableProfileApi();
}

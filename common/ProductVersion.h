// The one version number of the product: the about box shows it, the installer registers it
// (installer/ZeltaIME.nsi, PRODUCT_VERSION: "major.minor", the minor number in two digits,
// checked by the install test).
#pragma once

constexpr int kVersionMajor = 5;
constexpr int kVersionMinor = 23;

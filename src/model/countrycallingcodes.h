#pragma once

#include <QString>

// Labels of the country calling codes that the number parser recognises:
// two-letter ISO 3166-1 codes, X… for the non-geographic services of the
// international numbering plan, EU for 388 and "Abkhazia" for 7840/7940.
namespace CountryCallingCodes {

// "--" for a code shorter than two digits, an unassigned or malformed code;
// "US" for every unlisted code of zone 1 (1 followed by an area code).
QString label(const QString &code);

} // namespace CountryCallingCodes

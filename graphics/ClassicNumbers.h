#pragma once
// Numbers in PostScript and drawing texts are written and read with a decimal
// point whatever the user's locale (a desktop program runs with the locale of
// the session). The guard switches the calling thread only.

#include <clocale>
#include <locale.h>

class CClassicNumbers {
public:
  CClassicNumbers() : m_classic(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))) {
    if (m_classic) m_previous = uselocale(m_classic);
  }
  ~CClassicNumbers() {
    if (!m_classic) return;
    uselocale(m_previous);
    freelocale(m_classic);
  }
  CClassicNumbers(const CClassicNumbers &) = delete;
  CClassicNumbers &operator=(const CClassicNumbers &) = delete;

private:
  locale_t m_classic;
  locale_t m_previous = LC_GLOBAL_LOCALE;
};

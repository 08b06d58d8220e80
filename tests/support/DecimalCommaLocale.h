#pragma once
// Puts the process into a locale with a decimal comma, when one is installed, until Restore()
// or the end of the scope: for the tests that numbers keep the point whatever the host's locale.
#include <clocale>
#include <string>

class CDecimalCommaLocale {
public:
    CDecimalCommaLocale() : m_Previous(std::setlocale(LC_ALL, nullptr))
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "German_Germany.1252"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                m_bSwitched = true;
                break;
            }
        }
    }
    ~CDecimalCommaLocale() { Restore(); }
    CDecimalCommaLocale(const CDecimalCommaLocale&) = delete;
    CDecimalCommaLocale& operator=(const CDecimalCommaLocale&) = delete;

    bool Switched() const { return m_bSwitched; }
    void Restore() { std::setlocale(LC_ALL, m_Previous.c_str()); }

private:
    std::string m_Previous;
    bool m_bSwitched = false;
};

#include "visa/ResourceList.h"

#include <sstream>

#include "visa/ResourceName.h"

std::vector<std::string> ListedResources(const char* list)
{
    std::vector<std::string> names;
    std::istringstream words(list != nullptr ? list : "");
    std::string word;
    while (words >> word) {
        CResourceName name;
        if (ParseResourceName(word.c_str(), name) == VI_SUCCESS && name.socket) {
            names.push_back(name.Expanded());
        }
    }
    return names;
}

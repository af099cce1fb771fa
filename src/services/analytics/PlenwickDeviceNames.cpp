// The model-identifier to marketing-name table of PlenwickSdk::GetDeviceName.
#include <string_view>

#include "services/analytics/PlenwickSdk.h"

namespace {

// One row of the lookup table. The views point at string literals, which live as long as the
// program, so a row owns no memory and the table can be constexpr.
struct DeviceNameRow {
    // The key, compared whole and with case: "iPhone10,3" finds its row, while "iphone10,3" or
    // "iPhone10" finds none.
    std::string_view model;
    // Names may repeat, as "iPhone9,1" and "iPhone9,3" both give "iPhone 7", so a name does not
    // lead back to one model.
    std::string_view name;
};

// Exact texts as the devices report them; the Amazon rows are the ones an Android device gives.
constexpr DeviceNameRow kDeviceNames[] = {
    {"iPhone5,1", "iPhone 5"},
    {"iPhone5,2", "iPhone 5"},
    {"iPhone5,3", "iPhone 5C"},
    {"iPhone5,4", "iPhone 5C"},
    {"iPhone6,1", "iPhone 5S"},
    {"iPhone6,2", "iPhone 5S"},
    {"iPhone7,1", "iPhone 6 Plus"},
    {"iPhone7,2", "iPhone 6"},
    {"iPhone8,1", "iPhone 6S"},
    {"iPhone8,2", "iPhone 6S Plus"},
    {"iPhone8,4", "iPhone SE"},
    {"iPhone9,1", "iPhone 7"},
    {"iPhone9,3", "iPhone 7"},
    {"iPhone9,2", "iPhone 7 Plus"},
    {"iPhone9,4", "iPhone 7 Plus"},
    {"iPhone10,1", "iPhone 8"},
    {"iPhone10,4", "iPhone 8"},
    {"iPhone10,2", "iPhone 8 Plus"},
    {"iPhone10,5", "iPhone 8 Plus"},
    {"iPhone10,3", "iPhone X"},
    {"iPhone10,6", "iPhone X"},
    {"iPhone11,2", "iPhone XS"},
    {"iPhone11,4", "iPhone XS Max"},
    {"iPhone11,6", "iPhone XS Max"},
    {"iPhone11,8", "iPhone XR"},
    {"iPhone12,1", "iPhone 11"},
    {"iPhone12,3", "iPhone 11 Pro"},
    {"iPhone12,5", "iPhone 11 Pro Max"},
    {"iPhone12,8", "iPhone SE 2"},
    {"iPhone13,1", "iPhone 12 Mini"},
    {"iPhone13,2", "iPhone 12"},
    {"iPhone13,3", "iPhone 12 Pro"},
    {"iPhone13,4", "iPhone 12 Pro Max"},
    {"iPad4,1", "iPad Air"},
    {"iPad4,2", "iPad Air"},
    {"iPad4,3", "iPad Air"},
    {"iPad5,3", "iPad Air 2"},
    {"iPad5,4", "iPad Air 2"},
    {"iPad11,3", "iPad Air 3"},
    {"iPad11,4", "iPad Air 3"},
    {"iPad13,1", "iPad Air 4"},
    {"iPad13,2", "iPad Air 4"},
    {"iPad4,4", "iPad Mini 2"},
    {"iPad4,5", "iPad Mini 2"},
    {"iPad4,6", "iPad Mini 2"},
    {"iPad4,7", "iPad Mini 3"},
    {"iPad4,8", "iPad Mini 3"},
    {"iPad4,9", "iPad Mini 3"},
    {"iPad5,1", "iPad Mini 4"},
    {"iPad5,2", "iPad Mini 4"},
    {"iPad11,1", "iPad Mini 5"},
    {"iPad11,2", "iPad Mini 5"},
    {"iPad6,3", "iPad Pro 9.7"},
    {"iPad6,4", "iPad Pro 9.7"},
    {"iPad6,7", "iPad Pro 12.9"},
    {"iPad6,8", "iPad Pro 12.9"},
    {"iPad7,1", "iPad Pro 12.9 (2nd Gen)"},
    {"iPad7,2", "iPad Pro 12.9 (2nd Gen)"},
    {"iPad7,3", "iPad Pro 10.5"},
    {"iPad7,4", "iPad Pro 10.5"},
    {"iPad6,11", "iPad 5"},
    {"iPad6,12", "iPad 5"},
    {"iPad7,5", "iPad 6"},
    {"iPad7,6", "iPad 6"},
    {"iPad7,11", "iPad 7"},
    {"iPad7,12", "iPad 7"},
    {"iPad11,6", "iPad 8"},
    {"iPad11,7", "iPad 8"},
    {"iPod5,1", "iPod Touch 5G"},
    {"iPod7,1", "iPod Touch 6G"},
    {"iPod9,1", "iPod Touch 7G"},
    {"Amazon KFAPWA", "Kindle Fire HDX 8.9 (3rd Gen)"},
    {"Amazon KFAPWI", "Kindle Fire HDX 8.9 (3rd Gen)"},
    {"Amazon KFARWI", "Fire HD 6 (4th Gen)"},
    {"Amazon KFASWI", "Fire HD 7 (4th Gen)"},
    {"Amazon KFAUWI", "Fire 7 (2017)"},
    {"Amazon KFDOWI", "Fire HD 8 (2017)"},
    {"Amazon KFGIWI", "Fire HD 8 (2016)"},
    {"Amazon KFJWA", "Kindle Fire HD 8.9 (2nd Gen)"},
    {"Amazon KFJWI", "Kindle Fire HD 8.9 (2nd Gen)"},
    {"Amazon KFKAWI", "Fire HD 8 (2018)"},
    {"Amazon KFMAWI", "Fire HD 10 (2019)"},
    {"Amazon KFMUWI", "Fire 7 (2019)"},
    {"Amazon KFOT", "Kindle Fire (2nd Gen)"},
    {"Amazon KFSAWA", "Fire HDX 8.9 (4th Gen)"},
    {"Amazon KFSOWI", "Kindle Fire HD 7 (3rd Gen)"},
    {"Amazon KFSUWI", "Fire HD 10 (2017)"},
    {"Amazon KFTHWA", "Kindle Fire HDX 7 (3rd Gen)"},
    {"Amazon KFTHWI", "Kindle Fire HDX 7 (3rd Gen)"},
    {"Amazon KFTT", "Kindle Fire HD 7 (2nd Gen)"},
    {"Amazon Kindle Fire", "Kindle Fire (1st Gen)"},
};

}  // namespace

// Turns a model identifier into the name that goes out as the device name. CommonFieldsDelegate
// sends the raw model next to it as the hardware version, so the exact variant is not lost when
// several models share a name.
std::optional<std::string> PlenwickSdk::GetDeviceName(const std::optional<std::string>& model) {
    // An unknown model stays absent instead of becoming an empty text.
    if (!model) return std::nullopt;
    // Scans from the top and returns the first match, so if a model were listed twice the later
    // row would never be used. The name is copied into a string and returned at full length; the
    // length limit below applies to unlisted models.
    for (const DeviceNameRow& row : kDeviceNames)
        if (row.model == *model) return std::string(row.name);
    // A model without a row is reported as itself, cut to kMaxDeviceText: "iPhone14,5" comes back
    // as "iPhone14,5" if it fits the limit. New devices thus still show up before the table knows
    // them, and an empty model gives an empty text.
    return Trim(model, kMaxDeviceText);
}

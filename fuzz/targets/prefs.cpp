// prefs.json, read on first use after the folder is set; a change then saves over a broken file.
#include "engine/prefs/Prefs.h"
#include "fuzz/FuzzSupport.h"

ZB_FUZZ_TARGET(prefs) {
    static const std::string folder = zbfuzz::Scratch() + "/prefs";
    zbfuzz::WriteBytes(folder + "/prefs.json", data, size);
    engine::Prefs::SetDirectory(folder);
    (void)engine::Prefs::GetInt("MusicVolume");
    (void)engine::Prefs::GetFloat("SoundVolume");
    (void)engine::Prefs::GetString("Language");
    engine::Prefs::SetInt("Fuzz", static_cast<int>(size));
    engine::Prefs::Save();
    return 0;
}

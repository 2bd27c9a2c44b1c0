#pragma once
// The files powerspire-services answers from, read again on every request so an edit shows at once.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ps::services {

/// Where the answers come from.
struct ServiceFiles {
    std::filesystem::path config;  // remote configuration: a JSON object of key to value
    std::map<std::string, std::filesystem::path> documents;  // keys whose value is a whole file's text
    std::filesystem::path conversions;  // conversion data: a JSON object keyed by device id
};

/// The remote-configuration document: the config file's object (values as the file has them), then
/// every document file's text as a string under its key. Sets `error` and returns nullopt when a
/// file cannot be read or the config is not a JSON object.
std::optional<nlohmann::json> ReadConfigDocument(const ServiceFiles& files, std::string& error);

/// The conversion data of `deviceId`: the object's member as text (an object is written as JSON,
/// a string as it is), "na" when the device is not listed or no file is given. Nullopt with
/// `error` when the file cannot be read or is not a JSON object.
std::optional<std::string> LookUpConversion(const ServiceFiles& files, const std::string& deviceId,
                                            std::string& error);

/// The whole text of `file`; nullopt with `error` when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& error);

}  // namespace ps::services

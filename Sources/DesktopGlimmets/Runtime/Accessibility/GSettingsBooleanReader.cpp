// GIO first: its headers use names that Qt's keywords would replace.
#include <gio/gio.h>
// The in-memory backend of the tests.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gsettingsbackend.h>

#include "GSettingsBooleanReader.h"

#include <map>

namespace glimmets {

namespace {

void keyChanged(GSettings*, gchar*, gpointer handler) { (*static_cast<std::function<void()>*>(handler))(); }

void deleteHandler(gpointer handler, GClosure*) { delete static_cast<std::function<void()>*>(handler); }

}  // namespace

struct GSettingsBooleanReader::State {
    GSettingsSchemaSource* source = nullptr;  // a reference of our own; null when no schema is installed
    GSettingsBackend* backend = nullptr;      // null: the user's default backend
    // One settings object per schema, made at its first use; null for a schema that is not installed.
    std::map<std::string, GSettings*, std::less<>> settings;

    ~State() {
        for (auto& [id, object] : settings) {
            if (object) g_object_unref(object);
        }
        if (backend) g_object_unref(backend);
        if (source) g_settings_schema_source_unref(source);
    }

    GSettings* settingsFor(const std::string& schemaId) {
        if (const auto found = settings.find(schemaId); found != settings.end()) return found->second;
        GSettings* made = nullptr;
        if (source) {
            if (GSettingsSchema* schema = g_settings_schema_source_lookup(source, schemaId.c_str(), TRUE)) {
                made = g_settings_new_full(schema, backend, nullptr);
                g_settings_schema_unref(schema);
            }
        }
        settings.emplace(schemaId, made);
        return made;
    }

    // The key exists in the schema and holds a boolean.
    GSettings* booleanKey(const std::string& schemaId, const std::string& key) {
        GSettings* object = settingsFor(schemaId);
        if (!object) return nullptr;
        GSettingsSchema* schema = nullptr;
        g_object_get(object, "settings-schema", &schema, nullptr);
        if (!schema) return nullptr;
        bool isBoolean = false;
        if (g_settings_schema_has_key(schema, key.c_str())) {
            GSettingsSchemaKey* schemaKey = g_settings_schema_get_key(schema, key.c_str());
            isBoolean = g_variant_type_equal(g_settings_schema_key_get_value_type(schemaKey), G_VARIANT_TYPE_BOOLEAN);
            g_settings_schema_key_unref(schemaKey);
        }
        g_settings_schema_unref(schema);
        return isBoolean ? object : nullptr;
    }
};

GSettingsBooleanReader::GSettingsBooleanReader() : state_(std::make_unique<State>()) {
    if (GSettingsSchemaSource* source = g_settings_schema_source_get_default()) {
        state_->source = g_settings_schema_source_ref(source);
    }
}

GSettingsBooleanReader::GSettingsBooleanReader(const std::filesystem::path& schemaFolder)
    : state_(std::make_unique<State>()) {
    state_->source = g_settings_schema_source_new_from_directory(schemaFolder.c_str(), nullptr, TRUE, nullptr);
    state_->backend = g_memory_settings_backend_new();
}

GSettingsBooleanReader::~GSettingsBooleanReader() = default;

std::optional<bool> GSettingsBooleanReader::boolean(const std::string& schemaId, const std::string& key) const {
    GSettings* object = state_->booleanKey(schemaId, key);
    if (!object) return std::nullopt;
    return g_settings_get_boolean(object, key.c_str()) != FALSE;
}

bool GSettingsBooleanReader::setBoolean(const std::string& schemaId, const std::string& key, bool value) {
    GSettings* object = state_->booleanKey(schemaId, key);
    return object && g_settings_set_boolean(object, key.c_str(), value ? TRUE : FALSE) != FALSE;
}

bool GSettingsBooleanReader::watch(const std::string& schemaId, const std::string& key, std::function<void()> changed) {
    GSettings* object = state_->booleanKey(schemaId, key);
    if (!object || !changed) return false;
    const std::string signal = "changed::" + key;
    g_signal_connect_data(object, signal.c_str(), G_CALLBACK(keyChanged), new std::function<void()>(std::move(changed)),
                          deleteHandler, GConnectFlags(0));
    // GSettings tells of changes only to a key that was read since the handler was connected.
    g_settings_get_boolean(object, key.c_str());
    return true;
}

}  // namespace glimmets

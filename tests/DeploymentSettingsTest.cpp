// Where the store client's id and token come from: the environment wins over deployment.json.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Scripts/DeploymentSettings.h"

namespace {

// Runs a table of cases through DeploymentSettings::StoreClient(): each row sets up the file and
// the two environment variables, then checks the id, the token and the error lines captured from
// the log. The rows share one content root and one process environment, so each row sets or clears
// both before the call. The test ends by unsetting the variables and deleting the folder.
TEST(DeploymentSettings, TheEnvironmentWinsOverTheFileAndTheFileOverThePlaceholder) {
    namespace fs = std::filesystem;
    eng::Log::SetConsoleEnabled(false);
    fs::path root = fs::temp_directory_path() / ("hiddencats-deploy-" + std::to_string(::getpid()));
    fs::create_directories(root);
    eng::Resources::SetContentRoot(root.string());
    struct Case {
        const char* file;  // null: no file
        const char* envId;
        const char* envToken;
        std::string id, token;
        const char* error;  // the start of an error line, if any
    } cases[] = {
        {nullptr, nullptr, nullptr, "hiddencatsdev00000", "DevelopmentPlaceholderNotARealToken00000", nullptr},
        {R"({"store":{"clientId":"fileid","clientToken":"filetoken"}})", nullptr, nullptr, "fileid", "filetoken", nullptr},
        {R"({"store":{"clientId":"fileid","clientToken":"filetoken"}})", "envid", "envtoken", "envid", "envtoken", nullptr},
        {R"({"store":{"clientId":"fileid"}})", nullptr, "envtoken", "fileid", "envtoken", nullptr},
        {R"({"store":{"clientId":"fileid"}})", nullptr, nullptr, "fileid", "", "SETTINGS: the store client needs both"},
        {R"({"store":{"clientId":7,"clientToken":"t"}})", nullptr, nullptr, "", "", "SETTINGS: \"store.clientId\""},
        {R"({"store": [)", nullptr, nullptr, "", "", "SETTINGS: deployment.json is not valid JSON"},
        {R"([1, 2])", nullptr, nullptr, "", "", "SETTINGS: deployment.json must hold one JSON object"},
        {R"({"store": [)", "envid", "envtoken", "envid", "envtoken", "SETTINGS: deployment.json is not valid JSON"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(no file)");
        // A row with a null file needs the previous row's file gone; removing a file that does not
        // exist is no error.
        fs::remove(root / "deployment.json");
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // StoreClient() reads it.
        if (c.file) std::ofstream(root / "deployment.json") << c.file;
        c.envId ? setenv("HIDDENCATS_CLIENT_ID", c.envId, 1) : unsetenv("HIDDENCATS_CLIENT_ID");
        c.envToken ? setenv("HIDDENCATS_CLIENT_TOKEN", c.envToken, 1) : unsetenv("HIDDENCATS_CLIENT_TOKEN");
        // A fresh capture per row, opened before the call, so a row sees its own lines and none
        // from earlier rows.
        eng::ScopedLogCapture log;
        StoreClientSettings s = DeploymentSettings::StoreClient();
        EXPECT_EQ(s.clientId, c.id);
        EXPECT_EQ(s.clientToken.reveal(), c.token);
        bool errored = false;
        for (auto& line : log.sink().lines) {
            if (line.kind == eng::LogKind::Error) errored |= c.error && line.text.starts_with(c.error);
            // Holds for lines of every kind: the token read from the file must not reach the log.
            EXPECT_EQ(line.text.find("filetoken"), std::string::npos);
        }
        EXPECT_EQ(errored, c.error != nullptr);
    }
    unsetenv("HIDDENCATS_CLIENT_ID");
    unsetenv("HIDDENCATS_CLIENT_TOKEN");
    fs::remove_all(root);
}

}  // namespace

/*
 * Simulates store sign-in and compliance checks with timers. Calls return at once, and most
 * outcomes are settled later, when the host object's Update advances timers_ through Tick. A
 * sign-in runs from LoginWithScopes through the dialog to Pick or CancelDialog, with pendingLogin_
 * holding the request while the dialog waits. The signed-in account lives in a JSON file, except
 * that Remembered mode starts with one in memory. Initialize has to come first, or sign-in and
 * account requests fail.
 */
#include "Engine/Platform/DesktopStore.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "Engine/Log.h"
#include "Engine/Platform/Files.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Engine/UI.h"

namespace eng {

namespace {

using sim::Box;
using sim::Caption;
using sim::RectOf;

struct ModeInfo {
    StoreSimMode mode;
    const char* name;
    int code;  // the compliance answer
};
// One table serves name parsing, the help text and the compliance answer. Modes that only change
// sign-in, such as Cancel and Error, carry LoginSuccess; ComplianceAnswer returns before it would
// reach the Interactive row's code.
constexpr ModeInfo kModes[] = {
    {StoreSimMode::Adult, "adult", ComplianceCode::LoginSuccess},
    {StoreSimMode::MinorOutsideHours, "minor-outside-hours", ComplianceCode::PeriodRestrict},
    {StoreSimMode::MinorNoTime, "minor-no-time", ComplianceCode::DurationLimit},
    {StoreSimMode::TooYoung, "too-young", ComplianceCode::AgeLimit},
    {StoreSimMode::Invalid, "invalid", ComplianceCode::Exited},
    {StoreSimMode::SwitchAccount, "switch-account", ComplianceCode::SwitchAccount},
    {StoreSimMode::NetworkError, "network-error", ComplianceCode::InvalidClientOrNetworkError},
    {StoreSimMode::ClosedDialog, "closed-dialog", ComplianceCode::RealNameStop},
    {StoreSimMode::Cancel, "cancel", ComplianceCode::LoginSuccess},
    {StoreSimMode::Error, "error", ComplianceCode::LoginSuccess},
    {StoreSimMode::Remembered, "remembered", ComplianceCode::LoginSuccess},
    {StoreSimMode::UnknownCode, "unknown-code", 1500},
    {StoreSimMode::Interactive, "interactive", ComplianceCode::LoginSuccess},
};

// Runs the simulation's timers every frame; its object also holds the dialog.
class StoreSimHost : public Component {
public:
    DesktopStore* store = nullptr;

protected:
    void Update() override {
        // Unscaled time keeps the delays in real seconds, so an answer still arrives while the
        // game's time scale is zero.
        if (store) store->Tick(Time::unscaledDeltaTime());
    }
};

// The simulated store's own look: white cards, a blue accent, grey ink.
const Color kStoreBlue = Color::Rgb255(36, 104, 222);
const Color kStoreInk = Color::Rgb255(40, 44, 52);
const Color kStoreGrey = Color::Rgb255(120, 126, 138);
const Color kRow = Color::Rgb255(243, 245, 249);

}  // namespace

bool ParseStoreSimMode(const std::string& name, StoreSimMode& out) { return sim::ParseMode(kModes, name, out); }

std::string StoreSimModeNames() { return sim::ModeNames(kModes); }

// The order here is the row order in the dialog and the index Pick takes; the first entry is also
// what autoPick and Remembered mode use. Each openId needs at least eight characters, because the
// dialog shows the last eight.
const std::vector<StoreAccount>& DesktopStore::Accounts() {
    static const std::vector<StoreAccount> accounts = {
        {"sim-open-7f3a21c9", "sim-union-52c1e8d0", "橘子汽水"},
        {"sim-open-b84d07e2", "sim-union-9e06aa3f", "夜航船"},
        {"sim-open-3c19f5a8", "sim-union-d47b1266", "游客 8126"},
    };
    return accounts;
}

DesktopStore::DesktopStore(DesktopStoreConfig config) : config_(std::move(config)) {
    if (config_.mode == StoreSimMode::Remembered) rememberedInMemory_ = Accounts().front();
}

DesktopStore::~DesktopStore() {
    HideDialog();  // its buttons call this store
    // The host object is not destroyed here, so its pointer back has to be cleared or its next
    // Update would call a destroyed store.
    if (GameObject* h = host_.get())
        if (auto* sim = h->GetComponent<StoreSimHost>()) sim->store = nullptr;
}

void DesktopStore::Say(const std::string& text) const {
    if (logOn_) Log::Info("STORE: " + text);
}

// A missing id or token doesn't stop initialization: sign-in still works, and only the compliance
// answer turns into an error. The module list affects nothing but the log line.
void DesktopStore::Initialize(const StoreCoreOptions& core, const std::vector<StoreModuleOptions>& modules) {
    initialized_ = true;
    logOn_ = core.enableLog;
    // Any non-empty id and token pass here; the real service would check them.
    clientValid_ = !core.clientId.empty() && !core.clientToken.empty();
    bool compliance = false;
    for (auto& m : modules) compliance |= std::holds_alternative<StoreComplianceOptions>(m);
    Say("started for client " + (core.clientId.empty() ? std::string("(none)") : core.clientId) + ", token " +
        core.clientToken.Describe() + (compliance ? ", with the compliance module" : ""));
    if (!clientValid_) Log::Error("STORE: the client id or token is missing; the compliance service will refuse this client");
    EnsureHost();
}

// Keeps one callback; a later one replaces it. StartCompliance looks it up when its delay ends, so
// a callback registered during a check still gets that answer.
void DesktopStore::RegisterComplianceCallback(ComplianceCallback callback) { callback_ = std::move(callback); }

// With dataDir "save" this is store_account.json inside save; an empty dataDir gives the bare file
// name, relative to the working directory.
std::string DesktopStore::AccountPath() const {
    return (std::filesystem::path(config_.dataDir) / kAccountFile).string();
}

// Tells three cases apart: true with an account, true with out empty when nobody is signed in, and
// false with error filled when the file is there but unusable.
bool DesktopStore::ReadRemembered(std::optional<StoreAccount>& out, std::string& error) const {
    out.reset();
    if (rememberedInMemory_) {
        out = rememberedInMemory_;
        return true;
    }
    if (!Files::CanRead(AccountPath())) return true;  // nobody signed in
    std::optional<std::string> text = Files::Read(AccountPath());
    // Parsing with exceptions off yields a discarded value for bad JSON, and a failed read yields
    // a null one, so the single test below catches both. is_object comes before value(), which
    // throws on anything but an object.
    auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (j.is_discarded() || !j.is_object() || !j.value("openId", nlohmann::json()).is_string() ||
        !j.value("unionId", nlohmann::json()).is_string()) {
        error = "the remembered sign-in in " + std::string(kAccountFile) + " cannot be read";
        return false;
    }
    out = StoreAccount{j["openId"].get<std::string>(), j["unionId"].get<std::string>(), j.value("name", std::string())};
    return true;
}

void DesktopStore::Remember(const StoreAccount& account) {
    // Dropping the in-memory account makes the file the only source; otherwise ReadRemembered
    // would go on returning the old one.
    rememberedInMemory_.reset();
    std::error_code ec;
    if (!config_.dataDir.empty()) std::filesystem::create_directories(config_.dataDir, ec);
    nlohmann::json j = {{"openId", account.openId}, {"unionId", account.unionId}, {"name", account.name}};
    std::string why;
    if (!Files::Write(AccountPath(), j.dump(2) + "\n", &why))
        Log::Error("STORE: cannot remember the sign-in in \"" + AccountPath() + "\": " + why);
}

void DesktopStore::Forget() {
    rememberedInMemory_.reset();
    std::error_code ec;
    // Removing a file that doesn't exist leaves ec clear, so signing out twice logs no error.
    std::filesystem::remove(AccountPath(), ec);
    if (ec) Log::Error("STORE: cannot forget the sign-in in \"" + AccountPath() + "\": " + ec.message());
}

std::shared_ptr<CurrentAccountRequest> DesktopStore::GetCurrentAccount() {
    EnsureHost();
    auto request = std::make_shared<CurrentAccountRequest>();
    // State is read when the delay ends, not when the call is made, so a sign-out in between
    // counts. Success with an empty account means nobody is signed in.
    After(config_.accountDelay, [this, request] {
        std::optional<StoreAccount> account;
        std::string error;
        if (!initialized_)
            request->Fail({StoreError::Kind::Failed, "StoreException", "the SDK has not been started", "GetCurrentAccount"});
        else if (!ReadRemembered(account, error))
            request->Fail({StoreError::Kind::Failed, "StoreAccountException", error, "GetCurrentAccount"});
        else
            request->Succeed(account);
    });
    return request;
}

std::shared_ptr<LoginRequest> DesktopStore::LoginWithScopes(const std::vector<std::string>& scopes) {
    EnsureHost();
    std::string list;
    for (auto& s : scopes) list += (list.empty() ? "" : ", ") + s;
    Say("sign-in asked for scopes " + list);
    // A sign-in still open is given up in favour of the new one.
    if (pendingLogin_)
        pendingLogin_->Fail({StoreError::Kind::Cancelled, "StoreCancelledException", "replaced by a new sign-in", "Login"});
    auto request = std::make_shared<LoginRequest>();
    pendingLogin_ = request;
    if (!initialized_) {
        pendingLogin_.reset();
        After(config_.loginDelay, [request] {
            request->Fail({StoreError::Kind::Failed, "StoreException", "the SDK has not been started", "Login"});
        });
        return request;
    }
    ShowDialog();
    return request;
}

void DesktopStore::Pick(size_t accountIndex) {
    if (!pendingLogin_ || accountIndex >= Accounts().size()) return;
    HideDialog();
    // From here only the timer holds the request, so neither CancelDialog nor a new sign-in can
    // fail it during the delay.
    auto request = std::move(pendingLogin_);
    pendingLogin_.reset();
    StoreAccount account = Accounts()[accountIndex];
    After(config_.loginDelay, [this, request, account] {
        if (config_.mode == StoreSimMode::Error) {
            request->Fail({StoreError::Kind::Failed, "StoreNetworkException",
                           "登录服务暂时不可用 (HTTP 503)", "StoreSdk.Login"});
            return;
        }
        Remember(account);
        Say("signed in as " + account.name);
        request->Succeed(account);
    });
}

void DesktopStore::CancelDialog() {
    if (!pendingLogin_) return;
    HideDialog();
    // pendingLogin_ is emptied before Fail, so a handler that starts a new sign-in at once doesn't
    // find this request still pending and fail it again. Unlike after Pick, the answer comes
    // without a delay.
    auto request = std::move(pendingLogin_);
    pendingLogin_.reset();
    request->Fail({StoreError::Kind::Cancelled, "StoreCancelledException", "the player closed the sign-in dialog", "Login"});
}

void DesktopStore::Logout() {
    Say("signed out");
    Forget();
}

// A bad client outranks the mode: Adult with an empty token answers InvalidClientOrNetworkError,
// not LoginSuccess.
int DesktopStore::ComplianceAnswer() const {
    if (!clientValid_) return ComplianceCode::InvalidClientOrNetworkError;
    if (config_.mode == StoreSimMode::Interactive) return config_.interactiveCode;
    for (auto& m : kModes)
        if (m.mode == config_.mode) return m.code;
    return ComplianceCode::LoginSuccess;
}

// The code is fixed at the call and delivered after complianceDelay. userId only goes to the log.
void DesktopStore::StartCompliance(const std::string& userId) {
    EnsureHost();
    Say("compliance check started for " + userId);
    int code = ComplianceAnswer();
    // The store's own note while it checks, as its verification service would show. The check
    // runs while the game shows its start-up screen (with a remembered sign-in, under the
    // privacy page): a slim strip along the top, just below the status bar, covers none of it.
    GameObject* note = nullptr;
    if (GameObject* host = host_.get()) {
        note = Box(host, "ComplianceCheck", Color{0.1f, 0.11f, 0.14f, 0.82f});
        note->GetComponent<Image>()->raycastTarget = false;
        // Dividing the inset by the canvas scale turns screen pixels into canvas units: an inset
        // of 60 at scale 1.5 is 40, which puts the strip at -84. A scale of zero gives no offset
        // instead of a division by zero.
        const float k = host->GetComponent<Canvas>()->scaleFactor();
        const float belowStatusBar = k > 0 ? Screen::safeInsetTop() / k : 0;
        RectOf(note).At({0.5f, 1}, {0, -belowStatusBar - 44}, {500, 68});
        auto* text = Caption(note, "Text", "正在验证实名信息…", 34, Color::White(), TextAnchor::MiddleCenter);
        RectOf(&text->gameObject()).Stretch();
    }
    // A Ref and not a plain pointer, because the note may be destroyed before the timer fires; it
    // is also empty when there was no host to draw on.
    Ref<GameObject> noteRef(note);
    After(config_.complianceDelay, [this, code, noteRef] {
        if (GameObject* n = noteRef.get()) GameObject::Destroy(n);
        if (callback_) callback_(code, "simulated result " + std::to_string(code));
    });
}

void DesktopStore::After(float seconds, std::function<void()> fn) { timers_.After(seconds, std::move(fn)); }

void DesktopStore::Tick(float seconds) { timers_.Advance(seconds); }

// Pending delays don't depend on the host surviving, since timers_ belongs to the store; a new
// host simply goes on advancing them.
void DesktopStore::EnsureHost() {
    if (host_) return;
    GameObject* host = sim::MakeHost("StoreSdk", 10000);  // over everything the game draws, the ads too
    if (!host) return;  // no scene yet: the first call from a scene makes it
    host->AddComponent<StoreSimHost>()->store = this;
    host_.Reset(host);
}

void DesktopStore::ShowDialog() {
    EnsureHost();
    GameObject* host = host_.get();
    if (!host) return;
    HideDialog();
    auto* dialog = Box(host, "SignInDialog", Color{0, 0, 0, 0.6f});  // the dim also takes every press
    RectOf(dialog).Stretch();
    dialog_.Reset(dialog);

    const auto& accounts = Accounts();
    const float rowH = 170, rowGap = 24;
    // 330 units for the title and hint, 194 for each row with its gap, and 190 for the cancel
    // button: three accounts give 1102.
    const float cardH = 330 + accounts.size() * (rowH + rowGap) + 190;
    auto* card = Box(dialog, "Card", Color::White());
    RectOf(card).At({0.5f, 0.5f}, {0, 0}, {920, cardH});
    auto* strip = Box(card, "Accent", kStoreBlue);
    RectOf(strip).Anchor({0, 1}, {1, 1});
    RectOf(strip).pivot = {0.5f, 1};
    RectOf(strip).anchoredPosition = {0, 0};
    RectOf(strip).sizeDelta = {0, 16};
    auto* title = Caption(card, "Title", "账号登录", 60, kStoreInk, TextAnchor::MiddleCenter, true);
    RectOf(&title->gameObject()).At({0.5f, 1}, {0, -110}, {840, 90});
    auto* hint = Caption(card, "Hint", "选择一个账号登录游戏。游戏将获得你的昵称和头像。", 34, kStoreGrey,
                         TextAnchor::MiddleCenter);
    RectOf(&hint->gameObject()).At({0.5f, 1}, {0, -200}, {840, 70});

    // The rows alone in their list, so they are numbered SignInAccount#0, #1...
    auto* list = GameObject::Create("Accounts", card);
    list->AddComponent<RectTransform>()->Stretch();
    // Centre of the first row, measured down from the card's top: -415, then -609 and -803 for the
    // next two.
    float y = -330 - rowH / 2;
    for (size_t i = 0; i < accounts.size(); ++i, y -= rowH + rowGap) {
        auto* row = Box(list, "SignInAccount", kRow);
        RectOf(row).At({0.5f, 1}, {0, y}, {820, rowH});
        auto* button = row->AddComponent<Button>();
        button->onClick.AddListener([this, i] { Pick(i); });
        auto* avatar = Box(row, "Avatar", kStoreBlue);
        avatar->GetComponent<Image>()->raycastTarget = false;
        RectOf(avatar).At({0, 0.5f}, {85, 0}, {110, 110});
        auto* initial = Caption(avatar, "Initial", accounts[i].name.substr(0, 3)  /* one Chinese character */,
                                52, Color::White(), TextAnchor::MiddleCenter, true);
        RectOf(&initial->gameObject()).Stretch();
        auto* name = Caption(row, "Name", accounts[i].name, 46, kStoreInk, TextAnchor::MiddleLeft, true);
        RectOf(&name->gameObject()).At({0, 0.5f}, {460, 26}, {520, 64});
        // "sim-open-7f3a21c9" shows as "ID 7f3a21c9". With fewer than eight characters the
        // subtraction would wrap around and substr would throw.
        auto* id = Caption(row, "Id", "ID " + accounts[i].openId.substr(accounts[i].openId.size() - 8), 32, kStoreGrey,
                           TextAnchor::MiddleLeft);
        RectOf(&id->gameObject()).At({0, 0.5f}, {460, -34}, {520, 50});
    }
    auto* cancel = Box(card, "CancelSignIn", kRow);
    RectOf(cancel).At({0.5f, 0}, {0, 110}, {400, 120});
    cancel->AddComponent<Button>()->onClick.AddListener([this] { CancelDialog(); });
    auto* cancelText = Caption(cancel, "Text", "取消", 46, kStoreGrey, TextAnchor::MiddleCenter, true);
    RectOf(&cancelText->gameObject()).Stretch();

    // Marks this dialog for its timer. On a first showing HideDialog makes the counter 1 and this
    // line makes it 2; a press within the delay raises it to 3, so the timer, still holding 2,
    // does nothing and can't act on a later dialog.
    int generation = ++dialogGeneration_;
    if (config_.mode == StoreSimMode::Cancel)
        After(config_.autoPickDelay, [this, generation] {
            if (generation == dialogGeneration_) CancelDialog();
        });
    else if (config_.autoPick)
        After(config_.autoPickDelay, [this, generation] {
            if (generation == dialogGeneration_) Pick(0);
        });
}

void DesktopStore::HideDialog() {
    ++dialogGeneration_;
    if (GameObject* d = dialog_.get()) GameObject::Destroy(d);
    dialog_.Reset();
}

}  // namespace eng

// The Android platform: thin JNI calls into the app's Java side (PlatformBridge in
// android/app/src/main/java), which talks to the ad network, the store's billing, the share sheet,
// the browser and the package manager. The Java side answers on its own threads; its answers wait
// in a queue that the game's thread empties at the start of every frame, so the game hears them
// on its own thread as it hears every other event.
//
// Compiled in every build (the desktop and Android builds compile the same sources); off Android
// it is empty.
#ifdef __ANDROID__

#include <SDL.h>
#include <jni.h>

#include <deque>
#include <functional>
#include <map>
#include <mutex>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/backends.h"
#include "engine/platform/platform.h"

namespace eng::platform {

namespace {

constexpr const char* kBridgeClass = "com/tarnwick/sniper3d/PlatformBridge";

// Found once, when Java loads the library (on a Java thread, whose class loader knows the app's
// classes; the game's thread only sees the system's).
jclass gBridge = nullptr;

// A JNIEnv belongs to one thread, so it is fetched for the calling thread each time and must not
// be cached or shared.
JNIEnv* env() { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); }

// The result is a local reference that the caller deletes. The VM frees such references by itself
// only when native code returns to Java, so on a thread that stays in native code they would pile
// up.
jstring str(JNIEnv* e, const std::string& s) { return e->NewStringUTF(s.c_str()); }

// Copies the characters out and releases the VM's buffer, so the result outlives the Java string.
// A null string gives "". The reference itself stays the caller's to delete.
std::string fromJava(JNIEnv* e, jstring s) {
    if (!s) return {};
    const char* c = e->GetStringUTFChars(s, nullptr);
    std::string out = c ? c : "";
    if (c) e->ReleaseStringUTFChars(s, c);
    return out;
}

/// A Java exception thrown by the last call: its text (and the exception cleared), or "".
std::string takeException(JNIEnv* e) {
    if (!e->ExceptionCheck()) return {};
    jthrowable t = e->ExceptionOccurred();
    // The exception must be cleared before the lookups below, since JNI forbids most calls while
    // one is pending. The local reference t keeps the throwable alive for toString().
    e->ExceptionClear();
    jclass cls = e->FindClass("java/lang/Throwable");
    jmethodID toString = e->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(e->CallObjectMethod(t, toString));
    std::string out = fromJava(e, text);
    e->DeleteLocalRef(text);
    e->DeleteLocalRef(cls);
    e->DeleteLocalRef(t);
    // A throwable with no readable text still yields a non-empty string, because callers take ""
    // to mean that nothing was thrown.
    return out.empty() ? "java exception" : out;
}

// Looks up a static method of the bridge class by its JNI signature, which must match the Java
// declaration exactly: "(Ljava/lang/String;I)V" takes a String and an int and returns nothing. The
// result is null when the class was not found at load time or has no such method, so callers test
// it before calling. A failed lookup leaves a Java exception pending; takeException() both clears
// it and supplies the text for the log.
jmethodID method(JNIEnv* e, const char* name, const char* signature) {
    if (!gBridge) return nullptr;
    jmethodID m = e->GetStaticMethodID(gBridge, name, signature);
    if (!m) log::error(std::string("android: PlatformBridge has no ") + name + " " + signature + ": " + takeException(e));
    return m;
}

// ---- answers from Java, handed to the game's thread -------------------------------------------
std::mutex gQueueLock;
// Guarded by gQueueLock: Java's threads add at the back through post(), and AnswersSystem takes
// the whole queue at once.
std::deque<std::function<void()>> gQueue;

void post(std::function<void()> f) {
    std::lock_guard<std::mutex> hold(gQueueLock);
    gQueue.push_back(std::move(f));
}

class AnswersSystem : public System {
public:
    void sampleInput(World&) override {
        std::deque<std::function<void()>> ready;
        {
            std::lock_guard<std::mutex> hold(gQueueLock);
            // Swapping under the lock and running the answers after it is released keeps Java's
            // threads from waiting on game code. It also lets an answer call post() without
            // deadlock; what it posts waits for the next sampleInput(). Answers run in the order
            // they were posted.
            ready.swap(gQueue);
        }
        for (auto& f : ready) f();
    }
    int order() const override { return -110; }  // before input: a closed ad's answer comes first
};
const bool kAnswersRegistered = registerSystem<AnswersSystem>();

// ---- the services ---------------------------------------------------------------------------
class AndroidAds : public AdLayer {
public:
    void showPlacement(const std::string& name, int banner) override {
        // A placement that checkPlacement() refuses never reaches Java. The banner number is
        // passed on unchanged; only the log line reduces it to zero or not.
        if (!checkPlacement(name)) return;
        log::info("ad layer: placement " + name + (banner ? " (banner)" : ""));
        JNIEnv* e = env();
        if (jmethodID m = method(e, "showPlacement", "(Ljava/lang/String;I)V")) {
            jstring n = str(e, name);
            e->CallStaticVoidMethod(gBridge, m, n, jint(banner));
            e->DeleteLocalRef(n);
            if (std::string ex = takeException(e); !ex.empty()) log::warning("ad layer: " + ex);
        }
    }
};

// Keeps one flag, loaded_, in step with the Java side. load() only asks; the flag rises when the
// "loaded" event arrives through the queue, and falls when a load fails, a show is accepted or
// fresh() is called.
class AndroidVideo : public RewardedVideo {
public:
    void load(const std::string& unitId) override {
        JNIEnv* e = env();
        if (jmethodID m = method(e, "loadRewardedVideo", "(Ljava/lang/String;)V")) {
            jstring u = str(e, unitId);
            e->CallStaticVoidMethod(gBridge, m, u);
            e->DeleteLocalRef(u);
            // An exception here is reported as a failed load before load() returns, while Java's
            // own answers come later through event().
            if (std::string ex = takeException(e); !ex.empty()) raiseFailedToLoad(ex);
        }
    }
    bool isLoaded() const override { return loaded_; }
    void fresh() {
        reset();
        loaded_ = false;
    }

    // One show's event from Java (on the game's thread by now).
    void event(int show, const std::string& kind, const std::string& detail, double amount) {
        // Events about loading concern the video as a whole and ignore the show number; the others
        // pass it on so that they are tied to one show. A reward without a name is reported as
        // "reward".
        if (kind == "loaded") {
            loaded_ = true;
            raiseLoaded();
        } else if (kind == "failedToLoad") {
            loaded_ = false;
            raiseFailedToLoad(detail);
        } else if (kind == "opening") {
            raiseOpening(show);
        } else if (kind == "started") {
            raiseStarted(show);
        } else if (kind == "rewarded") {
            completeWatched(show, detail.empty() ? "reward" : detail, amount);
        } else if (kind == "leftApplication") {
            raiseLeftApplication(show);
        } else if (kind == "closed") {
            raiseClosed(show);
        } else {
            log::warning("rewarded video: unknown event \"" + kind + "\" from the Java side");
        }
    }

protected:
    bool present(ShowId id) override {
        if (!loaded_) return false;
        JNIEnv* e = env();
        jmethodID m = method(e, "showRewardedVideo", "(I)Z");
        if (!m) return false;
        // The returned value means nothing if Java threw, so the exception is checked before shown
        // is used. In that case, or when Java declines, loaded_ keeps its value and present()
        // returns false.
        const bool shown = e->CallStaticBooleanMethod(gBridge, m, jint(id));
        if (std::string ex = takeException(e); !ex.empty()) {
            log::warning("rewarded video: " + ex);
            return false;
        }
        if (shown) loaded_ = false;  // a video plays once
        return shown;
    }

private:
    bool loaded_ = false;
};

// Pairs each purchase with its later answer through pending_, which holds at most one waiting
// callback per product id. buy() adds the entry and finish() removes it.
class AndroidPurchases : public Purchases {
public:
    void initialize() override {
        JNIEnv* e = env();
        if (jmethodID m = method(e, "initializePurchases", "()Z")) {
            initialized_ = e->CallStaticBooleanMethod(gBridge, m);
            if (std::string ex = takeException(e); !ex.empty()) {
                log::warning("purchases: " + ex);
                initialized_ = false;
            }
        }
    }
    bool isInitialized() const override { return initialized_; }
    void buy(const std::string& productId, Done done) override {
        // Refuses an unknown product, a store that is not ready, and a product whose earlier
        // purchase is still unanswered, since a second entry would overwrite the first callback.
        // The refusal reaches done before buy() returns.
        if (!isKnownProduct(productId) || !initialized_ || pending_.count(productId)) {
            log::warning("purchases: cannot buy \"" + productId + "\" now");
            if (done) done(PurchaseResult::Failed, productId);
            return;
        }
        JNIEnv* e = env();
        jmethodID m = method(e, "buy", "(Ljava/lang/String;)V");
        if (!m) {
            if (done) done(PurchaseResult::Failed, productId);
            return;
        }
        // The entry must exist before Java is called, because the exception path below goes
        // through finish(), which drops answers it finds no entry for. An empty callback still
        // takes an entry and so still blocks a second purchase of the product.
        pending_[productId] = std::move(done);
        jstring p = str(e, productId);
        e->CallStaticVoidMethod(gBridge, m, p);
        e->DeleteLocalRef(p);
        if (std::string ex = takeException(e); !ex.empty()) {
            log::warning("purchases: " + ex);
            finish(productId, PurchaseResult::Failed);
        }
    }
    void restore() override {
        JNIEnv* e = env();
        if (jmethodID m = method(e, "restorePurchases", "()V")) {
            e->CallStaticVoidMethod(gBridge, m);
            // The text is ignored, but the call is needed to clear any exception, which would
            // otherwise still be pending at the next JNI call.
            takeException(e);
        }
    }
    // The store's answer (on the game's thread by now); an answer nobody waits for is dropped.
    void finish(const std::string& productId, PurchaseResult r) {
        auto it = pending_.find(productId);
        if (it == pending_.end()) {
            log::warning("purchases: an answer for \"" + productId + "\" that nothing asked for");
            return;
        }
        // The callback is moved out and its entry erased before it runs, so it may buy the same
        // product again at once without being refused as pending.
        Done done = std::move(it->second);
        pending_.erase(it);
        if (done) done(r, productId);
    }
    // Waiting callbacks are dropped without being called; an answer that arrives for one of them
    // later ends in the warning in finish(). Buying needs initialize() again.
    void reset() {
        pending_.clear();
        initialized_ = false;
    }

private:
    bool initialized_ = false;
    std::map<std::string, Done> pending_;
};

AndroidVideo* gVideo = nullptr;
AndroidPurchases* gPurchases = nullptr;

}  // namespace

namespace detail {
// Builds the services on the first call and returns the same set afterwards. The raw pointers
// gVideo and gPurchases are taken before ownership moves into x; they stay valid because moving a
// unique_ptr leaves the object where it is. Events from Java and the reset function reach the
// concrete classes through them.
Backends& android() {
    static Backends b = [] {
        Backends x;
        auto video = std::make_unique<AndroidVideo>();
        auto purchases = std::make_unique<AndroidPurchases>();
        gVideo = video.get();
        gPurchases = purchases.get();
        x.ads = std::make_unique<AndroidAds>();
        x.video = std::move(video);
        x.purchases = std::move(purchases);
        x.reset = [] {
            gVideo->fresh();
            gPurchases->reset();
        };
        return x;
    }();
    return b;
}
}  // namespace detail

namespace android {

bool openLink(const std::string& url) {
    JNIEnv* e = env();
    jmethodID m = method(e, "openLink", "(Ljava/lang/String;)Z");
    if (!m) return false;
    jstring u = str(e, url);
    const bool ok = e->CallStaticBooleanMethod(gBridge, m, u);
    e->DeleteLocalRef(u);
    if (std::string ex = takeException(e); !ex.empty()) {
        log::warning("openLink: " + ex);
        return false;
    }
    return ok;
}

void share(const std::string& text) {
    JNIEnv* e = env();
    if (jmethodID m = method(e, "share", "(Ljava/lang/String;)V")) {
        jstring t = str(e, text);
        e->CallStaticVoidMethod(gBridge, m, t);
        e->DeleteLocalRef(t);
        if (std::string ex = takeException(e); !ex.empty()) log::warning("share: " + ex);
    }
}

bool hasLaunchEntry(const std::string& packageId, std::string& error) {
    JNIEnv* e = env();
    jmethodID m = method(e, "hasLaunchEntry", "(Ljava/lang/String;)Z");
    if (!m) {
        error = "no package query";
        return false;
    }
    jstring p = str(e, packageId);
    const bool found = e->CallStaticBooleanMethod(gBridge, m, p);
    e->DeleteLocalRef(p);
    // An empty error with a false result means the query worked and found no launch entry; a
    // non-empty one means the query itself failed, and found is then ignored.
    error = takeException(e);
    return error.empty() && found;
}

Reachability reachability() {
    JNIEnv* e = env();
    jmethodID m = method(e, "reachability", "()I");
    // A failed query counts as being on a local network, so a bridge problem does not make the
    // game believe it is offline. Codes other than 0 and 1 are read the same way.
    if (!m) return Reachability::ViaLocalArea;
    const int r = e->CallStaticIntMethod(gBridge, m);
    if (!takeException(e).empty()) return Reachability::ViaLocalArea;
    return r == 0 ? Reachability::NotReachable : r == 1 ? Reachability::ViaCarrierData : Reachability::ViaLocalArea;
}

std::string systemLanguage() {
    JNIEnv* e = env();
    jmethodID m = method(e, "systemLanguage", "()Ljava/lang/String;");
    if (!m) return "English";
    auto s = static_cast<jstring>(e->CallStaticObjectMethod(gBridge, m));
    if (!takeException(e).empty()) return "English";
    std::string out = fromJava(e, s);
    e->DeleteLocalRef(s);
    // Only "Chinese" passes through; another language, or a null from Java, which fromJava() turns
    // into "", becomes "English".
    return out == "Chinese" ? out : "English";
}

}  // namespace android
}  // namespace eng::platform

// ---- called by Java ---------------------------------------------------------------------------

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    using namespace eng::platform;
    JNIEnv* e = nullptr;
    // Returning JNI_ERR makes the library load fail. A missing bridge class, by contrast, only
    // leaves gBridge null, and method() then returns null for each service call.
    if (vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    if (jclass c = e->FindClass(kBridgeClass)) {
        // The reference from FindClass is local and ends with this call, so a global one is made
        // for use from other threads later.
        gBridge = static_cast<jclass>(e->NewGlobalRef(c));
        e->DeleteLocalRef(c);
    } else {
        e->ExceptionClear();  // the services then log that they are missing, and the game runs on
    }
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL Java_com_tarnwick_sniper3d_PlatformBridge_nativeVideoEvent(
    JNIEnv* e, jclass, jint show, jstring kind, jstring detail, jdouble amount) {
    using namespace eng::platform;
    // The strings are copied now because the Java references are valid only during this call and
    // on this thread. The queued function captures the copies by value and touches no JNI object.
    std::string k = fromJava(e, kind), d = fromJava(e, detail);
    post([show, k, d, amount] {
        // Creates the services if nothing has asked for them yet, which sets gVideo before it is
        // used on the next line.
        detail::android();
        if (gVideo) gVideo->event(int(show), k, d, double(amount));
    });
}

extern "C" JNIEXPORT void JNICALL Java_com_tarnwick_sniper3d_PlatformBridge_nativePurchaseResult(JNIEnv* e, jclass,
                                                                                                jstring product,
                                                                                                jint result) {
    using namespace eng::platform;
    std::string p = fromJava(e, product);
    // 0 completed, 1 failed, 2 cancelled (PlatformBridge's constants).
    const PurchaseResult r = result == 0 ? PurchaseResult::Completed
                             : result == 2 ? PurchaseResult::Cancelled
                                           : PurchaseResult::Failed;
    // Runs the purchase callback on the game's thread, where pending_ is also used, so the map
    // needs no lock. A result code other than 0 or 2 has already become Failed; 7, for example, is
    // reported as a failure.
    post([p, r] {
        detail::android();
        if (gPurchases) gPurchases->finish(p, r);
    });
}

#endif  // __ANDROID__

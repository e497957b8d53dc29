// Android: notifications that come due while the game runs are posted through the activity's
// showNotification (Java, NotificationManager) instead of D-Bus.
#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include "engine/Log.h"
#include "engine/platform/DesktopNotifier.h"

namespace engine {

namespace {

// Answers at once: done is called before Present returns, on the caller's thread, so the callback
// must be ready to run inside the call.
class AndroidNotificationPresenter : public INotificationPresenter {
public:
    void Present(const ScheduledNotification& n, const std::string& iconFile,
                 std::function<void(bool shown)> done) override {
        done(Post(n, iconFile));
    }

private:
    // Answers true only when the Java method returned true and threw nothing.
    static bool Post(const ScheduledNotification& n, const std::string& iconFile) {
        auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
        auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
        if (!env || !activity) return false;
        jclass cls = env->GetObjectClass(activity);
        // The signature means one int and four strings in, boolean out, and must match the Java
        // method exactly. If there is no such method, show is null and an exception is left
        // pending, which the check below clears.
        jmethodID show = env->GetMethodID(cls, "showNotification",
                                          "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z");
        bool shown = false;
        if (show) {
            jstring channel = env->NewStringUTF(n.channel.c_str());
            jstring title = env->NewStringUTF(n.notification.title.c_str());
            jstring text = env->NewStringUTF(n.notification.text.c_str());
            jstring icon = env->NewStringUTF(iconFile.c_str());
            shown = env->CallBooleanMethod(activity, show, n.id, channel, title, text, icon) == JNI_TRUE;
            // References are released by hand because native code that does not soon return to
            // Java would otherwise pile them up until the local reference table is full.
            env->DeleteLocalRef(channel);
            env->DeleteLocalRef(title);
            env->DeleteLocalRef(text);
            env->DeleteLocalRef(icon);
        }
        // A pending Java exception has to be cleared before ordinary JNI calls can be made again.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            shown = false;
        }
        if (!shown) Log::Warn("[Notifications] the system did not post notification {0}", n.id);
        env->DeleteLocalRef(cls);
        env->DeleteLocalRef(activity);
        return shown;
    }
};

}  // namespace

std::unique_ptr<INotificationPresenter> MakeDesktopPresenter() { return std::make_unique<AndroidNotificationPresenter>(); }

}  // namespace engine

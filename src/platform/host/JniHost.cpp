/*
 * Carries calls both ways between the game and a Java activity. Outgoing calls look up the method
 * or field by name on the activity's class each time, and a Java exception ends as a plain "not
 * delivered" or an empty value. Incoming natives turn Java strings into UTF-8 and post them to the
 * host message queue, so no game code runs on the Java caller's thread. RegisterNatives must have
 * succeeded before Java can use that second path.
 */
#include "platform/host/JniHost.h"

#include <string>

#include "engine/core/Log.h"
#include "platform/host/HostMessageQueue.h"

namespace platform {

namespace {

// UTF-8 to the UTF-16 Java strings hold (JNI's own "modified UTF-8" differs for characters
// beyond the BMP, so the text goes over as UTF-16).
std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    // One unit per byte is enough: sequences of one to three bytes give one UTF-16 unit, and four
    // bytes give two.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        size_t n = 1;
        if (c < 0x80)
            cp = c;
        else if ((c >> 5) == 0x6)
            cp = c & 0x1F, n = 2;
        else if ((c >> 4) == 0xE)
            cp = c & 0x0F, n = 3;
        else
            cp = c & 0x07, n = 4;
        // Each following byte adds six bits: E5 B9 BF starts as 5, becomes 0x179, then 0x5E7F. The
        // size test keeps a sequence cut off at the end from reading past the view.
        for (size_t k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += n;
        if (cp >= 0x10000) {
            // Splits the remaining 20 bits into a surrogate pair: 0x1F600 leaves 0xF600, which
            // gives D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// A Java string as UTF-8; false for a lone surrogate (not text).
bool ToUtf8(JNIEnv* env, jstring s, std::string& out) {
    out.clear();
    const jsize length = env->GetStringLength(s);
    // This counts UTF-16 units, before the characters are fetched. A unit can become three bytes,
    // so a text that passes here may still be refused by the queue, which counts bytes.
    if (static_cast<size_t>(length) > HostMessageQueue::MAX_TEXT) return false;
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (!chars) return false;
    bool ok = true;
    for (jsize i = 0; i < length; ++i) {
        char32_t cp = chars[i];
        // A high half followed by a low half is joined into one code point: D83D DE00 gives
        // 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra increment then skips the low half.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 &&
            chars[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            ok = false;
            // Leaves the loop rather than the function, so that the characters are still released
            // below. The output then holds only the part before the bad unit and must not be used.
            break;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    env->ReleaseStringChars(s, chars);
    return ok;
}

// Checks for null first, since JNI string functions must not be given a null string. Each refusal
// is logged here, so the callers just return.
bool Texts(JNIEnv* env, jstring object, jstring operation, std::string& o, std::string& op) {
    if (!object || !operation) {
        engine::Log::Warn("host: a callback without an object or operation name was dropped");
        return false;
    }
    if (!ToUtf8(env, object, o) || !ToUtf8(env, operation, op)) {
        engine::Log::Warn("host: a callback whose names are not text was dropped");
        return false;
    }
    return true;
}

void JNICALL SendToGame(JNIEnv* env, jclass, jstring object, jstring operation, jstring argument) {
    std::string o, op, arg;
    if (!Texts(env, object, operation, o, op)) return;
    // A null text is refused, not turned into a call without an argument, which has its own
    // native. An empty string is a valid text and goes through.
    if (!argument) {
        engine::Log::Warn("host: {}.{} came with a null text; dropped", o, op);
        return;
    }
    if (!ToUtf8(env, argument, arg)) {
        engine::Log::Warn("host: {}.{} came with a text that is too long or not text; dropped", o, op);
        return;
    }
    // The result can be ignored because the queue logs its own refusals.
    HostMessageQueue::Instance().Post(o, op, arg);
}

void JNICALL SendToGameNoArgument(JNIEnv* env, jclass, jstring object, jstring operation) {
    std::string o, op;
    if (Texts(env, object, operation, o, op)) HostMessageQueue::Instance().Post(o, op);
}

}  // namespace

JniHost::JniHost(JavaVM* vm, jobject activity) : _vm(vm) {
    // The reference passed in may be local, valid only on its thread and until its native call
    // returns; the global one lasts until the destructor. Without an environment or activity it
    // stays null and later calls report no delivery.
    if (JNIEnv* env = Env(); env && activity) _activity = env->NewGlobalRef(activity);
}

JniHost::~JniHost() {
    if (JNIEnv* env = Env(); env && _activity) env->DeleteGlobalRef(_activity);
}

// A JNIEnv belongs to one thread, so it is asked for at each use and not kept. A thread the VM
// does not know yet is attached first.
JNIEnv* JniHost::Env() {
    if (!_vm) return nullptr;
    JNIEnv* env = nullptr;
    if (_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    if (_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    return env;
}

// A null argument pointer selects the Java signature without parameters; otherwise the method must
// take one String. Both must return void.
bool JniHost::Invoke(std::string_view method, const std::string_view* argument) {
    JNIEnv* env = Env();
    if (!env || !_activity) return false;
    // JNI needs a name that ends in a zero, which a string_view does not promise.
    const std::string name(method);
    jclass cls = env->GetObjectClass(_activity);
    jmethodID m =
        cls ? env->GetMethodID(cls, name.c_str(), argument ? "(Ljava/lang/String;)V" : "()V") : nullptr;
    bool delivered = false;
    if (m) {
        if (argument) {
            const std::u16string text = ToUtf16(*argument);
            jstring s =
                env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
            if (s) {
                env->CallVoidMethod(_activity, m, s);
                env->DeleteLocalRef(s);
            }
        } else {
            env->CallVoidMethod(_activity, m);
        }
        // Must be read before the exception is cleared below, or a Java method that threw would
        // count as delivered.
        delivered = !env->ExceptionCheck();
    }
    // Also covers a failed lookup: GetMethodID leaves a NoSuchMethodError pending, and most JNI
    // calls may not be made until it is cleared.
    if (env->ExceptionCheck()) env->ExceptionClear();
    // Local references are otherwise freed only on return to Java or on detach, so they would pile
    // up on a long-running native thread.
    if (cls) env->DeleteLocalRef(cls);
    return delivered;
}

bool JniHost::Call(std::string_view method) {
    return Invoke(method, nullptr);
}

bool JniHost::Call(std::string_view method, std::string_view argument) {
    return Invoke(method, &argument);
}

std::optional<bool> JniHost::ReadBool(std::string_view field) {
    JNIEnv* env = Env();
    if (!env || !_activity) return std::nullopt;
    const std::string name(field);
    jclass cls = env->GetObjectClass(_activity);
    // "Z" is JNI's signature for boolean. GetFieldID finds instance fields only; a missing one
    // raises an exception, which ends below as no value.
    jfieldID f = cls ? env->GetFieldID(cls, name.c_str(), "Z") : nullptr;
    std::optional<bool> value;
    if (f) value = env->GetBooleanField(_activity, f) == JNI_TRUE;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        value.reset();
    }
    if (cls) env->DeleteLocalRef(cls);
    return value;
}

bool JniHost::RegisterNatives(JNIEnv* env, jclass hostClass) {
    static const JNINativeMethod natives[] = {
        {const_cast<char*>("sendToGame"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&SendToGame)},
        {const_cast<char*>("sendToGameNoArgument"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&SendToGameNoArgument)},
    };
    // The count must match the table above. The names and signatures must match the Java
    // declarations, which are static, as both functions receive a jclass.
    if (env->RegisterNatives(hostClass, natives, 2) == JNI_OK) return true;
    env->ExceptionClear();
    return false;
}

}  // namespace platform

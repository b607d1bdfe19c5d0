package com.zevivor.host;

import java.util.ArrayList;
import java.util.List;

/**
 * The host side of Zevivor's advertising bridge: the methods the game calls by name, the field
 * "EnableAD" it reads, and the way back into the game. On a phone the game's activity (which
 * extends SDL's activity) owns one of these and forwards each method to it, and the advertising
 * integration of the store build fills in {@link Adverts}; here it also runs in a plain JVM for
 * the game's tests, with no advertising integration at all.
 */
public class ZevivorHost {
    /** What the store build's advertising integration does for each request. */
    public interface Adverts {
        void show(String kind, String argument);
    }

    /** Whether adverts are enabled for this install; the game reads it when a scene starts. */
    public boolean EnableAD = true;

    /** The object that holds the game's advertising front, and what a video answers. */
    public String frontObject = "AdEmpty";
    public String rewardOutcome = "Reward";
    /** Without an advertising integration, whether a video answers at all. */
    public boolean answerRewards = true;

    /** The requests kept for calls(): the latest ones. */
    private static final int KEPT_CALLS = 1000;

    private final List<String> calls = new ArrayList<>();
    private Adverts adverts;

    public void setAdverts(Adverts adverts) {
        this.adverts = adverts;
    }

    /** Every request the game made, as "Method" or "Method(argument)", oldest first. */
    public synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    private synchronized void request(String method, String argument) {
        if (calls.size() >= KEPT_CALLS) calls.subList(0, KEPT_CALLS / 2).clear();
        calls.add(argument == null ? method : method + "(" + argument + ")");
        if (adverts != null) adverts.show(method, argument);
    }

    public void ADShowKaiPing() { request("ADShowKaiPing", null); }
    public void ADShowBanner() { request("ADShowBanner", null); }
    public void ADShowNative() { request("ADShowNative", null); }
    public void ADShowNative_IntervalTime() { request("ADShowNative_IntervalTime", null); }
    public void ADShowNative_IntervalNumber() { request("ADShowNative_IntervalNumber", null); }
    public void ADShowChaPing() { request("ADShowChaPing", null); }
    public void ADShowQuit() { request("ADShowQuit", null); }
    public void MoreExciting() { request("MoreExciting", null); }
    public void ADShowMobileType() { request("ADShowMobileType", null); }
    public void YinSiZhengCe() { request("YinSiZhengCe", null); }
    public void CloseAD() { request("CloseAD", null); }
    public void OpenAD() { request("OpenAD", null); }
    public void SignOutOnlyAccount() { request("SignOutOnlyAccount", null); }
    public void DisableShowBanner() { request("DisableShowBanner", null); }
    public void EnableShowBanner() { request("EnableShowBanner", null); }
    public void DestroyNativeAd() { request("DestroyNativeAd", null); }

    /** A rewarded video: without an advertising integration it answers at once. */
    public void ADShowReward(String award) {
        request("ADShowReward", award);
        if (adverts == null && answerRewards) sendToGame(frontObject, "ReceiveRewardFromAndroid", rewardOutcome);
    }

    /** Calls a host callback of the game: an operation of the named object, with one text. */
    public static native void sendToGame(String object, String operation, String argument);

    /** Calls a host callback of the game that takes nothing. */
    public static native void sendToGameNoArgument(String object, String operation);
}

package com.tarnwick.sniper3d;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.content.pm.PackageManager;
import android.net.ConnectivityManager;
import android.net.NetworkCapabilities;
import android.net.Uri;
import android.util.Log;

import java.util.Locale;

/**
 * What the game asks of the phone, called from native code (engine/platform/android.cpp) on the
 * game's thread. Links, sharing, the package query, reachability and the language are the
 * system's own. Ads, rewarded videos and purchases are where an ad network's and the store's
 * billing libraries plug in: until one is added they answer as a phone without fill or billing
 * would (no video to load, purchases not available), and the game shows its own notices.
 *
 * Answers that come later go back through the two native methods; the game picks them up at the
 * start of its next frame.
 */
public final class PlatformBridge {
    private static final String TAG = "sniper";

    /** nativePurchaseResult's results. */
    public static final int PURCHASE_COMPLETED = 0;
    public static final int PURCHASE_FAILED = 1;
    public static final int PURCHASE_CANCELLED = 2;

    private static Activity activity;

    private PlatformBridge() {}

    static synchronized void attach(Activity a) { activity = a; }

    static synchronized void detach(Activity a) {
        if (activity == a) activity = null;
    }

    private static synchronized Activity current() { return activity; }

    // ---- answers to the game ---------------------------------------------------------------

    /** A rewarded-video event of one show: loaded, failedToLoad, opening, started, rewarded, leftApplication, closed. */
    static native void nativeVideoEvent(int show, String event, String detail, double amount);

    static native void nativePurchaseResult(String productId, int result);

    // ---- ads ---------------------------------------------------------------------------------

    public static void showPlacement(String placement, int banner) {
        Log.i(TAG, "ad placement " + placement + (banner != 0 ? " (banner)" : "") + ": no ad network in this build");
    }

    public static void loadRewardedVideo(String unitId) {
        Log.i(TAG, "rewarded video " + unitId + ": no ad network in this build");
        nativeVideoEvent(0, "failedToLoad", "No fill", 0);
    }

    /** Shows the loaded video as show number {@code show}; false when none is loaded. */
    public static boolean showRewardedVideo(int show) { return false; }

    // ---- purchases ---------------------------------------------------------------------------

    /** Whether the store's billing is available; without a billing library it is not. */
    public static boolean initializePurchases() { return false; }

    public static void buy(String productId) { nativePurchaseResult(productId, PURCHASE_FAILED); }

    public static void restorePurchases() {}

    // ---- the system's services ---------------------------------------------------------------

    public static boolean openLink(String url) {
        final Activity a = current();
        if (a == null) return false;
        final Intent view = new Intent(Intent.ACTION_VIEW, Uri.parse(url));
        view.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
        try {
            a.startActivity(view);
            return true;
        } catch (ActivityNotFoundException e) {
            Log.w(TAG, "no app opens " + url);
            return false;
        }
    }

    public static void share(String text) {
        final Activity a = current();
        if (a == null) return;
        final Intent send = new Intent(Intent.ACTION_SEND);
        send.setType("text/plain");
        send.putExtra(Intent.EXTRA_TEXT, text);
        final Intent chooser = Intent.createChooser(send, null);
        chooser.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
        a.startActivity(chooser);
    }

    /** Whether the package manager has a launch entry for the app (throws when the query fails). */
    public static boolean hasLaunchEntry(String packageId) {
        final Activity a = current();
        if (a == null) throw new IllegalStateException("no activity");
        final PackageManager pm = a.getPackageManager();
        return pm.getLaunchIntentForPackage(packageId) != null;
    }

    /** 0 not reachable, 1 through the carrier's data, 2 through a local network. */
    public static int reachability() {
        final Activity a = current();
        if (a == null) return 0;
        final ConnectivityManager cm = (ConnectivityManager) a.getSystemService(Context.CONNECTIVITY_SERVICE);
        if (cm == null) return 0;
        final NetworkCapabilities caps = cm.getNetworkCapabilities(cm.getActiveNetwork());
        if (caps == null || !caps.hasCapability(NetworkCapabilities.NET_CAPABILITY_INTERNET)) return 0;
        return caps.hasTransport(NetworkCapabilities.TRANSPORT_CELLULAR) ? 1 : 2;
    }

    public static String systemLanguage() {
        return Locale.getDefault().getLanguage().startsWith("zh") ? "Chinese" : "English";
    }
}

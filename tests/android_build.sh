#!/bin/bash
# The Android build stays in step with the desktop build, checked without the Android SDK:
#  1. the NDK entry (android/app/jni/CMakeLists.txt), configured with stand-ins for the libraries,
#     compiles every source the desktop build compiles;
#  2. the content packed as assets (android/app/content_assets.cmake) is the content folder, file
#     for file, and its list names exactly those files;
#  3. the Java side has every method the native side calls and every native method it declares is
#     defined in the native side;
#  4. the manifest starts our activity in landscape, and Gradle packs the assets the game unpacks.
# usage: android_build.sh SOURCE_DIR DESKTOP_BUILD_DIR WORK_DIR
set -euo pipefail
src=$1 desktop=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }

# 1. Sources.
cmake -S "$src/android/app/jni" -B "$work/ndk" -DSNIPER_LIST_SOURCES_ONLY=ON >"$work/ndk.log" 2>&1 ||
    { cat "$work/ndk.log" >&2; bad "the Android CMake entry does not configure"; exit 1; }
[ -s "$desktop/compiled_sources.txt" ] || bad "the desktop build wrote no compiled_sources.txt"
missing=$(comm -23 "$desktop/compiled_sources.txt" "$work/ndk/compiled_sources.txt")
[ -z "$missing" ] || bad "compiled on the desktop but not in the Android build:"$'\n'"$missing"
grep -qx 'app/main.cpp' "$work/ndk/compiled_sources.txt" || bad "the Android build lacks app/main.cpp"
grep -qx 'engine/platform/android.cpp' "$work/ndk/compiled_sources.txt" || bad "the Android build lacks the platform's Android side"

# 2. Assets.
cmake -DCONTENT="$src/content" -DOUT="$work/assets" -P "$src/android/app/content_assets.cmake" >"$work/assets.log" 2>&1 ||
    { cat "$work/assets.log" >&2; bad "content_assets.cmake fails"; }
(cd "$src/content" && find . -type f ! -name '.*' ! -name '*~' | sed 's|^\./||' | LC_ALL=C sort) >"$work/content.txt"
LC_ALL=C sort "$work/assets/content_files.txt" >"$work/listed.txt"
diff -u "$work/content.txt" "$work/listed.txt" >&2 || bad "the asset list differs from the content folder"
diff -r -x '.*' "$src/content" "$work/assets/content" >&2 || bad "the packed assets differ from the content folder"
grep -q 'scenes/Level1.json' "$work/listed.txt" || bad "the asset list lacks scenes/Level1.json"

# 3. Java and native agree.
java=$src/android/app/src/main/java/com/tarnwick/sniper3d/PlatformBridge.java
native=$src/engine/platform/android.cpp
for m in $(grep -o 'method(e, "[A-Za-z]*"' "$native" | sed 's/.*"\(.*\)"/\1/' | sort -u); do
    grep -Eq "public static [A-Za-z]+ $m\(" "$java" || bad "PlatformBridge.java has no static method $m, which android.cpp calls"
done
for m in $(grep -Eo 'static native void [A-Za-z]+' "$java" | awk '{print $4}'); do
    grep -q "Java_com_tarnwick_sniper3d_PlatformBridge_$m" "$native" || bad "android.cpp defines no native $m for PlatformBridge.java"
done
grep -q '"com/tarnwick/sniper3d/PlatformBridge"' "$native" || bad "android.cpp looks for another bridge class"

# 4. Manifest and Gradle.
manifest=$src/android/app/src/main/AndroidManifest.xml
grep -q 'android:screenOrientation="sensorLandscape"' "$manifest" || bad "the activity is not landscape"
grep -q 'android:name=".SniperActivity"' "$manifest" || bad "the manifest does not start SniperActivity"
[ -f "$src/android/app/src/main/java/com/tarnwick/sniper3d/SniperActivity.java" ] || bad "SniperActivity.java is missing"
gradle=$src/android/app/build.gradle
grep -q "path 'jni/CMakeLists.txt'" "$gradle" || bad "Gradle does not build the NDK entry"
grep -q "content_assets.cmake" "$gradle" || bad "Gradle does not pack the content"
grep -q "assets.srcDirs = \[generatedAssets\]" "$gradle" || bad "Gradle packs other assets than the generated ones"
grep -q "namespace 'com.tarnwick.sniper3d'" "$gradle" || bad "the Gradle namespace is not the bridge's package"

[ $fail = 0 ] && echo "android build: $(wc -l <"$work/ndk/compiled_sources.txt") sources, $(wc -l <"$work/listed.txt") assets, in step"
exit $fail

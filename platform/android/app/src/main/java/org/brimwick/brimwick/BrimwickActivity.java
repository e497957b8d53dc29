package org.brimwick.brimwick;

import android.app.Notification;
import android.app.NotificationChannel;
import android.app.NotificationManager;
import android.graphics.BitmapFactory;
import android.os.Build;

import org.libsdl.app.SDLActivity;

/** The game's activity: SDL's, loading the game's native library, plus what the native side asks of the system. */
public class BrimwickActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        // SDL2 is shared (SDL's Java side loads it by name); everything else is linked into libmain.
        return new String[] {"c++_shared", "SDL2", "main"};
    }

    @Override
    protected String[] getArguments() {
        return new String[0];
    }

    /** Posts a notification on a named channel; called from the native notification back end. */
    public boolean showNotification(int id, String channel, String title, String text, String largeIconFile) {
        NotificationManager manager = (NotificationManager) getSystemService(NOTIFICATION_SERVICE);
        if (manager == null) return false;
        Notification.Builder builder;
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.O) {
            manager.createNotificationChannel(
                new NotificationChannel(channel, channel, NotificationManager.IMPORTANCE_DEFAULT));
            builder = new Notification.Builder(this, channel);
        } else {
            builder = new Notification.Builder(this);
        }
        builder.setSmallIcon(getApplicationInfo().icon)
               .setContentTitle(title.isEmpty() ? getString(R.string.app_name) : title)
               .setContentText(text)
               .setAutoCancel(true);
        if (!largeIconFile.isEmpty()) builder.setLargeIcon(BitmapFactory.decodeFile(largeIconFile));
        try {
            manager.notify(id, builder.build());
            return true;
        } catch (SecurityException e) {  // Android 13+: the player refused the right to notify
            return false;
        }
    }
}

package net.zambora.androidtest;

import com.sun.net.httpserver.HttpServer;
import java.awt.image.BufferedImage;
import java.io.BufferedReader;
import java.io.File;
import java.io.InputStreamReader;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import javax.imageio.ImageIO;

// The Java host test: runs the surface host stand-in (SurfaceHost) in a VM of its own under -Xcheck:jni, with a
// remote-data server of ours on 127.0.0.1 that has nothing to give, then the desktop program headless with the
// script the host wrote, from a fresh data folder of its own, and compares the host's last frame with the
// desktop's screenshot of the same state.
//
// Properties: zambora.program (the desktop program), zambora.resources, zambora.work (a scratch folder),
// zambora.size (the screen, phone or large-tablet; default phone) and java.library.path (libzambora.so's folder).
public final class AndroidHostTest {
    // As the renderers are compared: at least this share of pixels within this many levels in every channel.
    private static final double MATCHING_SHARE = 0.99;
    private static final int CHANNEL_TOLERANCE = 8;

    private static void check(boolean condition, String what) {
        if (!condition) {
            System.err.println("androidhost: FAILED: " + what);
            System.exit(1);
        }
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) {
                deleteTree(child);
            }
        }
        file.delete();
    }

    // Runs a program, passing its output on line by line; returns its exit status.
    private static int run(List<String> command, String remoteData, boolean passOutput) throws Exception {
        ProcessBuilder builder = new ProcessBuilder(command).redirectErrorStream(true);
        builder.environment().put("ZAMBORA_HOST_ACTIVITY_CLASS", "net/zambora/androidtest/SurfaceHost");
        builder.environment().put("ZAMBORA_REMOTE_DATA_BASE_URL", remoteData);
        Process process = builder.start();
        try (BufferedReader output =
                 new BufferedReader(new InputStreamReader(process.getInputStream(), StandardCharsets.UTF_8))) {
            for (String line = output.readLine(); line != null; line = output.readLine()) {
                if (passOutput) {
                    System.out.println(line);
                }
            }
        }
        return process.waitFor();
    }

    public static void main(String[] arguments) throws Exception {
        final String size = System.getProperty("zambora.size", "phone");
        check(size.equals("phone") || size.equals("large-tablet"), "zambora.size is phone or large-tablet");
        final String width = size.equals("phone") ? "640" : "1536";
        final String height = size.equals("phone") ? "960" : "2048";
        final String program = System.getProperty("zambora.program");
        final String resources = System.getProperty("zambora.resources");
        final File work = new File(System.getProperty("zambora.work"));
        check(program != null && resources != null, "zambora.program and zambora.resources are given");
        deleteTree(work);
        check(work.mkdirs(), "the scratch folder is made");

        HttpServer remoteData = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 4);
        remoteData.createContext("/", exchange -> {
            exchange.sendResponseHeaders(404, -1);
            exchange.close();
        });
        remoteData.start();
        final String remoteDataUrl = "http://127.0.0.1:" + remoteData.getAddress().getPort() + "/";

        final String hostPicture = new File(work, "host.png").getPath();
        final String mirror = new File(work, "mirror.script").getPath();
        List<String> host = new ArrayList<>(List.of(
            Path.of(System.getProperty("java.home"), "bin", "java").toString(), "-Xcheck:jni",
            "-Djava.library.path=" + System.getProperty("java.library.path"), "-cp",
            System.getProperty("java.class.path"), "net.zambora.androidtest.SurfaceHost", resources,
            new File(work, "host-data").getPath(), mirror, hostPicture, width, height));
        check(run(host, remoteDataUrl, true) == 0, "the surface host plays its run");

        final String desktopPicture = new File(work, "desktop.png").getPath();
        Files.writeString(Path.of(mirror), Files.readString(Path.of(mirror)) + "screenshot " + desktopPicture + "\n");
        List<String> desktop = List.of(program, "--headless", "--size", size, "--resources", resources,
                                       "--data-dir", new File(work, "desktop-data").getPath(), "--seed",
                                       Long.toString(SurfaceHost.SEED), "--clock", Long.toString(SurfaceHost.CLOCK_START),
                                       "--set", "remoteDataBaseUrl=" + remoteDataUrl, "--script", mirror);
        check(run(desktop, remoteDataUrl, false) == 0, "the desktop program plays the same script");
        remoteData.stop(0);

        BufferedImage ours = ImageIO.read(new File(hostPicture));
        BufferedImage theirs = ImageIO.read(new File(desktopPicture));
        check(ours != null && theirs != null, "both pictures read");
        check(ours.getWidth() == theirs.getWidth() && ours.getHeight() == theirs.getHeight(),
              "both pictures have the same size");
        long differing = 0;
        final long total = (long) ours.getWidth() * ours.getHeight();
        for (int y = 0; y < ours.getHeight(); ++y) {
            for (int x = 0; x < ours.getWidth(); ++x) {
                int a = ours.getRGB(x, y);
                int b = theirs.getRGB(x, y);
                for (int shift = 0; shift < 24; shift += 8) {
                    if (Math.abs(((a >> shift) & 0xff) - ((b >> shift) & 0xff)) > CHANNEL_TOLERANCE) {
                        ++differing;
                        break;
                    }
                }
            }
        }
        System.out.printf("androidhost: %d of %d pixels differ by more than %d levels%n", differing, total,
                          CHANNEL_TOLERANCE);
        check(total - differing >= MATCHING_SHARE * total, "the host's last frame matches the desktop's screenshot");
        System.out.println("androidhost: all checks passed");
    }
}
